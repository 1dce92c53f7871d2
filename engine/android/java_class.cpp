/*
 * Looks up a Java class by its dotted name, respelled with slashes for JNI, and keeps the class
 * object for later static calls.
 */
#include "engine/android/java_class.h"

#include "engine/android/internal/jni_env.h"

namespace engine {

JavaClass::JavaClass(std::string_view className) : name(className) {
    std::string path(className);
    for (char& c : path) {
        if (c == '.') c = '/';
    }
    JNIEnv* env = jni::Env();
    jni::LocalFrame frame(env);
    jclass type = env->FindClass(path.c_str());
    jni::ThrowIfPending(env);
    classObject = JavaObject::FromJni(type);
}

}  // namespace engine
