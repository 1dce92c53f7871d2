// A test of the bridge: the process's VM started with the stand-ins, the pretend device reset.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/android/java_class.h"
#include "tests/engine/android/java_test_vm.h"

namespace engine::testing {

class BridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { StartJavaVm(DRIZZLE_TEST_CLASS_PATH); }
    // The pretend device starts afresh, its APK assets and files folder in a folder of the test.
    void SetUp() override {
        jniWarningsBefore = JniWarningCount();
        static std::atomic<int> counter{0};
        scratch = std::filesystem::temp_directory_path() /
                  ("drizzle-android-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(scratch / "apk");
        std::filesystem::create_directories(scratch / "files");
        Device().CallStatic("reset");
        Device().SetStatic("assetsSource", (scratch / "apk").string());
        Device().SetStatic("filesDir", (scratch / "files").string());
    }
    void TearDown() override {
        EXPECT_EQ(JniWarningCount(), jniWarningsBefore) << "the VM warned of a JNI misuse (see the output)";
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    static JavaClass Device() { return JavaClass("org.drizzle.standins.Device"); }
    static std::vector<std::string> Calls() { return Device().CallStatic<std::vector<std::string>>("calls"); }
    // Objects the stand-ins made that something still reaches, after collecting garbage.
    static int LiveTracked() { return Device().CallStatic<int32_t>("liveTracked"); }

    std::filesystem::path scratch;

private:
    int jniWarningsBefore = 0;
};

}  // namespace engine::testing
