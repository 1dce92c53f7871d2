// A fresh engine per test with the audio types registered, and clips made in code.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/audio_types.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

namespace engine::test {

// The test data folder, and further resources folders when given.
inline EngineConfig TestConfig(std::vector<std::filesystem::path> extraResources = {}) {
    EngineConfig config;
    config.assetsDir = DRIZZLE_TEST_DATA_DIR;
    config.extraResourcesDirs = std::move(extraResources);
    return config;
}

class AudioTest : public ::testing::Test {
protected:
    AudioTest() : engine(TestConfig()) { RegisterAudioTypes(); }

    // `seconds` of one constant value per channel.
    static std::shared_ptr<AudioClip> Constant(double seconds, std::vector<float> frame, int rate = 48000) {
        const size_t frames = static_cast<size_t>(seconds * rate + 0.5);
        std::vector<float> samples;
        for (size_t i = 0; i < frames; ++i) samples.insert(samples.end(), frame.begin(), frame.end());
        return AudioClip::Create("constant", std::move(samples), static_cast<int>(frame.size()), rate);
    }

    AudioSource* Source(std::shared_ptr<AudioClip> clip, bool loop = false) {
        auto* source = SceneObject::Create("Source")->AddComponent<AudioSource>();
        source->clip = std::move(clip);
        source->loop = loop;
        return source;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }

    AudioSystem& System() { return engine.GetSystem<AudioSystem>(); }

    std::vector<float> Mix(size_t frames) {
        std::vector<float> out(frames * 2, -1.0f);  // Mix overwrites, it does not add
        System().Mix(out.data(), frames);
        return out;
    }

    Engine engine;
};

}  // namespace engine::test
