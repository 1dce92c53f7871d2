// A fresh headless engine per test with a 1080 x 1920 screen, and builders of canvas trees.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/scene_manager.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

class UiTest : public ::testing::Test {
protected:
    UiTest();
    ~UiTest() override;

    SceneObject* MakeCanvas(const std::string& name, int sortOrder = 0);
    // A child element with its anchors at `anchor`, centred there at `offset`, of `size`.
    SceneObject* MakeElement(const std::string& name, Transform& parent, Vec2 size, Vec2 offset = {},
                             Vec2 anchor = {0.5f, 0.5f});
    Image* MakeImage(const std::string& name, Transform& parent, Vec2 size, Vec2 offset = {});

    // Pointer events in input units (1080 x 1920, origin top-left), delivered next frame.
    void Down(Vec2 at, int pointer = 0) { Input::QueuePointer({PointerEventType::Down, pointer, at}); }
    void Move(Vec2 at, int pointer = 0) { Input::QueuePointer({PointerEventType::Move, pointer, at}); }
    void Up(Vec2 at, int pointer = 0) { Input::QueuePointer({PointerEventType::Up, pointer, at}); }
    void Frame() { engine.RunFrame(1.0f / 60.0f); }
    void Tap(Vec2 at) {
        Down(at);
        Up(at);
        Frame();
    }

    Engine engine;
    Scene* scene = nullptr;
};

}  // namespace engine::test
