#include "tests/engine/android/java_test_vm.h"

#include <jni.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "engine/android/java_vm.h"

// Under LeakSanitizer: the VM and its libraries keep their allocations until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}

namespace engine::testing {
namespace {

std::atomic<int> jniWarnings{0};

// Everything the VM prints comes through here: it still reaches the output, and the warnings of
// -Xcheck:jni are counted, since the VM goes on after them.
jint JNICALL PrintFromVm(FILE* stream, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char line[512];
    std::vsnprintf(line, sizeof line, format, copy);
    va_end(copy);
    if (std::strstr(line, "WARNING in native method")) ++jniWarnings;
    return std::vfprintf(stream, format, args);
}

}  // namespace

int JniWarningCount() {
    return jniWarnings.load();
}

void StartJavaVm(const std::string& classPath) {
    static std::once_flag started;
    std::call_once(started, [&] {
        std::string classPathOption = "-Djava.class.path=" + classPath;
        JavaVMOption options[] = {
            {const_cast<char*>(classPathOption.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            // Leaves SIGINT, SIGTERM and SIGQUIT to the test runner.
            {const_cast<char*>("-Xrs"), nullptr},
            // No performance-data file in the temporary folder, which a VM never destroyed would leave.
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&PrintFromVm)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            throw std::runtime_error("the test's Java VM could not be started");
        }
        JavaVm::Install(vm);
    });
}

}  // namespace engine::testing
