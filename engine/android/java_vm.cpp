/*
 * Keeps the process's VM pointer in an atomic, so one thread can install it while others read it.
 * An attachment asks that VM whether the calling thread is known, attaches it if not, and
 * remembers whether it did.
 */
#include "engine/android/java_vm.h"

#include <atomic>

#include "engine/android/internal/java_vm_slot.h"
#include "engine/android/java_error.h"

namespace engine {
namespace {

std::atomic<JavaVM*> installedVm{nullptr};

}  // namespace

JavaVM* jni::InstalledVm() {
    return installedVm.load();
}

void JavaVm::Install(void* vm) {
    installedVm.store(static_cast<JavaVM*>(vm));
}

bool JavaVm::IsInstalled() {
    return installedVm.load() != nullptr;
}

bool JavaVm::IsCurrentThreadAttached() {
    JavaVM* vm = installedVm.load();
    void* env = nullptr;
    return vm && vm->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK;
}

JavaThreadAttachment::JavaThreadAttachment() {
    JavaVM* vm = installedVm.load();
    if (!vm) throw JavaError("no Java VM is installed");
    // Leaves attachedHere false, so nested attachments work: only the scope that attached the
    // thread detaches it, and an inner one does not take the JNIEnv away from its caller.
    if (JavaVm::IsCurrentThreadAttached()) return;
    JNIEnv* env = nullptr;
#if defined(__ANDROID__)
    jint status = vm->AttachCurrentThread(&env, nullptr);  // the NDK's header types it JNIEnv**
#else
    jint status = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (status != JNI_OK) {
        throw JavaError("the calling thread could not be attached to the Java VM");
    }
    attachedHere = true;
}

JavaThreadAttachment::~JavaThreadAttachment() {
    if (attachedHere) installedVm.load()->DetachCurrentThread();
}

}  // namespace engine
