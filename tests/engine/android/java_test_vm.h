// The Java VM of a test process: started once (a process cannot make a second one) and installed
// for the bridge.
#pragma once

#include <string>

namespace engine::testing {

// `classPath` as java.class.path takes it ("a.jar:b.jar"). The VM checks every JNI call
// (-Xcheck:jni), so a misuse of JNI stops the test instead of passing unseen.
void StartJavaVm(const std::string& classPath);

// Warnings of -Xcheck:jni so far in this process (a JNI misuse the VM let pass).
int JniWarningCount();

}  // namespace engine::testing
