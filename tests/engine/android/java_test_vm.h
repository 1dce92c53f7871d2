// The Java VM of a test process: started once (a process cannot make a second one) and installed
// for the bridge.
#pragma once

#include <string>

namespace engine::testing {

// `classPath` as java.class.path takes it ("a.jar:b.jar"). The VM checks every JNI call
// (-Xcheck:jni), so a misuse of JNI stops the test instead of passing unseen.
void StartJavaVm(const std::string& classPath);

}  // namespace engine::testing
