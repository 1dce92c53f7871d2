// A fresh engine per test, a probe component that records the calls animation events make and
// carries properties for clips and tweens to write, and a controller loader for inline JSON.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::test {

class Probe : public Component {
public:
    float value = 0;
    Color tint = Color::White();
    std::array<float, 3> weights{};
    std::vector<std::string> calls;

    void OnStartPlayingAnimShow() { calls.push_back("OnStartPlayingAnimShow"); }
    void OnEndPlayingAnimShow() { calls.push_back("OnEndPlayingAnimShow"); }
    void Note(const std::string& text) { calls.push_back("Note:" + text); }
    void DestroyObject() {
        calls.push_back("DestroyObject");
        SceneObject::DestroyImmediate(&GetSceneObject());
    }
    int Count(const std::string& call) const;
};

// Registers the anim types, Probe and the properties "Probe.value" (float), "Probe.tint" (colour)
// and "Probe.weight" (float by index, like a blend shape).
void RegisterAnimTestTypes();

// Log lines of a test, console echo off.
class LogLines {
public:
    LogLines();
    ~LogLines();
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    std::vector<std::string> Of(LogLevel level) const;

private:
    std::vector<LogLine> lines;
    int sink = 0;
};

class AnimTest : public ::testing::Test {
protected:
    AnimTest() : engine(Config()) { RegisterAnimTestTypes(); }

    static EngineConfig Config() {
        EngineConfig config;
        config.assetsDir = DRIZZLE_TEST_DATA_DIR;
        return config;
    }

    // Runs frames of `dt` seconds (a power of two keeps the sums exact).
    void Frames(int n, float dt = 0.125f) {
        for (int i = 0; i < n; ++i) engine.RunFrame(dt);
    }
    static std::shared_ptr<AnimatorController> Controller(const std::string& json,
                                                          const std::string& file = "test.json");
    // Object `name` with an Animator playing `controller` and a Probe.
    static SceneObject* Animated(const std::string& name, std::shared_ptr<AnimatorController> controller);

    LogLines log;
    Engine engine;
};

}  // namespace engine::test
