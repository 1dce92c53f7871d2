// A test of the bridge: the process's VM started with the stand-ins, the pretend device reset.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/android/java_class.h"
#include "tests/engine/android/java_test_vm.h"

namespace engine::testing {

class BridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartJavaVm(DRIZZLE_TEST_CLASS_PATH); }
    void SetUp() override {
        jniWarningsBefore = JniWarningCount();
        Device().CallStatic("reset");
    }
    void TearDown() override {
        EXPECT_EQ(JniWarningCount(), jniWarningsBefore) << "the VM warned of a JNI misuse (see the output)";
    }

    static JavaClass Device() { return JavaClass("org.drizzle.standins.Device"); }
    static std::vector<std::string> Calls() { return Device().CallStatic<std::vector<std::string>>("calls"); }
    // Objects the stand-ins made that something still reaches, after collecting garbage.
    static int LiveTracked() { return Device().CallStatic<int32_t>("liveTracked"); }

private:
    int jniWarningsBefore = 0;
};

}  // namespace engine::testing
