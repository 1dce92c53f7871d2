// On Android the VM loads the game's library and hands itself over here.
#if defined(__ANDROID__)
#include <jni.h>

#include "engine/android/java_vm.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::JavaVm::Install(vm);
    return JNI_VERSION_1_6;
}
#endif
