#include "engine/android/java_object.h"

#include <atomic>

#include "engine/android/internal/java_reflection.h"
#include "engine/android/internal/java_vm_slot.h"
#include "engine/android/internal/jni_env.h"
#include "engine/android/java_error.h"
#include "engine/android/java_vm.h"

namespace engine {
namespace {

std::atomic<int> liveHandles{0};

jobject NewGlobal(void* object) {
    if (!object) return nullptr;
    jobject global = jni::Env()->NewGlobalRef(static_cast<jobject>(object));
    if (global) ++liveHandles;
    return global;
}

}  // namespace

JavaObject::~JavaObject() {
    Release();
}

JavaObject::JavaObject(const JavaObject& other) : ref(NewGlobal(other.ref)) {
}

JavaObject& JavaObject::operator=(const JavaObject& other) {
    if (this == &other) return *this;
    void* copy = NewGlobal(other.ref);
    Release();
    ref = copy;
    return *this;
}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this == &other) return *this;
    Release();
    ref = other.ref;
    other.ref = nullptr;
    return *this;
}

// A handle may die on a thread the VM does not know (a static at exit, a worker thread); it is
// attached for the release, since a global reference left behind keeps its object forever.
void JavaObject::Release() {
    if (!ref) return;
    void* object = ref;
    ref = nullptr;
    JavaVM* vm = jni::InstalledVm();
    if (!vm) return;
    try {
        JavaThreadAttachment attachment;
        jni::Env()->DeleteGlobalRef(static_cast<jobject>(object));
        --liveHandles;
    } catch (const JavaError&) {
        // The VM refuses the thread: nothing is left to release it with.
    }
}

std::string JavaObject::ClassName() const {
    if (!ref) return {};
    JNIEnv* env = jni::Env();
    jni::LocalFrame frame(env);
    return jni::ClassName(env, env->GetObjectClass(static_cast<jobject>(ref)));
}

int JavaObject::LiveCount() {
    return liveHandles.load();
}

JavaObject JavaObject::FromJni(void* object) {
    JavaObject result;
    result.ref = NewGlobal(object);
    return result;
}

}  // namespace engine
