// The JNI environment of the calling thread, local reference scopes, exceptions and strings.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

namespace engine::jni {

JavaVM* Vm();
// The calling thread's environment; JavaError when there is no VM or the thread is not attached.
JNIEnv* Env();

// Every local reference made inside the scope is freed at its end, also when the scope ends by
// an exception: a thread attached from native code never returns to Java, so nothing else would
// free them.
class LocalFrame {
public:
    explicit LocalFrame(JNIEnv* frameEnv, jint capacity = 16);
    ~LocalFrame() { env->PopLocalFrame(nullptr); }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;

private:
    JNIEnv* env;
};

// Turns a pending Java exception into a JavaException and clears it, so the VM can go on.
void ThrowIfPending(JNIEnv* env);

// UTF-8 to a Java string and back, through UTF-16 (JNI's own "modified UTF-8" differs for
// characters outside the BMP and for NUL).
jstring NewString(JNIEnv* env, std::string_view text);
std::string ToUtf8(JNIEnv* env, jstring text);

}  // namespace engine::jni
