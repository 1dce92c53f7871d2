// Components that record their hooks, shared by the core tests.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace engine::test {

// Every hook appends "<object>.<hook>" to one shared journal.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Component {
public:
    int value = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const std::string& hook) { Journal().push_back(Name() + "." + hook); }
};

// A fresh engine over the test data folder for each test.
void RegisterTestTypes();

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : engine(EngineConfig{DRIZZLE_TEST_DATA_DIR, true, {}, {}}) {
        RegisterTestTypes();
        Journal().clear();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }
    Engine engine;
};

}  // namespace engine::test
