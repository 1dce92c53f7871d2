// A headless engine with the render types registered, for the render tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/render/render_types.h"

namespace engine::test {

inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class RenderTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    RenderTest() { RegisterRenderTypes(); }
    // The screen size is static and outlives the engine, so a test that changes it would otherwise
    // hand its size on to the next test.
    ~RenderTest() override { Screen::SetSize(Screen::REFERENCE_WIDTH, Screen::REFERENCE_HEIGHT); }

    SceneObject* Make(const std::string& name, Vec3 position = {}) {
        SceneObject* o = SceneObject::Create(name);
        o->GetTransform().SetPosition(position);
        return o;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame(FRAME);
    }
    // Rounds to whole frames, as the quotient may land just off an integer: 0.6 s gives 36 frames,
    // where truncating could give 35.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }

    static EngineConfig Config() {
        EngineConfig config;
        config.assetsDir = DRIZZLE_TEST_DATA_DIR;
        return config;
    }

    // As a member it is built before the constructor body registers the types and destroyed after
    // the destructor body.
    Engine engine{Config()};
};

}  // namespace engine::test
