#include "engine/android/java_runnable.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/android/internal/jni_env.h"
#include "engine/android/java_class.h"
#include "engine/android/java_error.h"
#include "engine/android/main_thread_log.h"

namespace engine {
namespace {

constexpr const char* RUNNABLE_CLASS = "org.drizzle.engine.NativeRunnable";

using Step = std::function<void()>;

void JNICALL NativeRun(JNIEnv*, jclass, jlong handle) {
    std::unique_ptr<Step> step(reinterpret_cast<Step*>(static_cast<intptr_t>(handle)));
    // Nothing may unwind into the Java frames that called us.
    try {
        (*step)();
    } catch (const std::exception& error) {
        MainThreadLog::Post(LogLevel::Error,
                            std::string("A native step run by Java failed: ") + error.what());
    } catch (...) {
        MainThreadLog::Post(LogLevel::Error, "A native step run by Java failed");
    }
}

// The class's native method is bound here rather than by symbol name, so the bridge works in any
// library and in a VM the test made.
void BindNatives(const JavaClass& runnable) {
    static std::mutex mutex;
    static bool bound = false;
    std::lock_guard lock(mutex);
    if (bound) return;
    JNIEnv* env = jni::Env();
    JNINativeMethod method{const_cast<char*>("nativeRun"), const_cast<char*>("(J)V"),
                           reinterpret_cast<void*>(&NativeRun)};
    env->RegisterNatives(static_cast<jclass>(runnable.Object().Jni()), &method, 1);
    jni::ThrowIfPending(env);
    bound = true;
}

}  // namespace

JavaObject MakeJavaRunnable(std::function<void()> step) {
    JavaClass runnable(RUNNABLE_CLASS);
    BindNatives(runnable);
    auto owned = std::make_unique<Step>(std::move(step));
    JavaObject made = runnable.New(static_cast<int64_t>(reinterpret_cast<intptr_t>(owned.get())));
    owned.release();  // the Runnable owns it now, and frees it when run
    return made;
}

void RunOnUiThread(const JavaObject& activity, std::function<void()> step) {
    MainThreadLog::DeliverEachFrame();
    activity.Call("runOnUiThread", MakeJavaRunnable(std::move(step)));
}

}  // namespace engine
