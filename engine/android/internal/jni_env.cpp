/*
 * Links C++ to the JNI environment of the calling thread: it fetches that environment, scopes
 * local references, turns Java exceptions into C++ ones and converts strings. Env gets the VM
 * through Vm, and the JNIEnv it returns is what the other functions work on. ThrowIfPending is the
 * shared error exit, run by LocalFrame, NewString and ToUtf8 after JNI calls that may fail. It
 * calls ToUtf8 itself to read the throwable's texts, so the pending exception has to be cleared
 * first.
 */
#include "engine/android/internal/jni_env.h"

#include <vector>

#include "engine/android/internal/java_vm_slot.h"
#include "engine/android/java_error.h"
#include "engine/text/utf8.h"

namespace engine::jni {

JavaVM* Vm() {
    JavaVM* vm = InstalledVm();
    if (!vm) throw JavaError("no Java VM is installed");
    return vm;
}

JNIEnv* Env() {
    void* env = nullptr;
    jint status = Vm()->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) throw JavaError("the calling thread is not attached to the Java VM");
    if (status != JNI_OK || !env) throw JavaError("the Java VM gave no JNI environment");
    return static_cast<JNIEnv*>(env);
}

// A failed push leaves by an exception, so the destructor does not run and cannot pop a frame that
// was never pushed.
LocalFrame::LocalFrame(JNIEnv* frameEnv, jint capacity) : env(frameEnv) {
    if (env->PushLocalFrame(capacity) == 0) return;
    ThrowIfPending(env);
    throw JavaError("the Java VM has no room for local references");
}

namespace {

// Calls made while reporting an exception may throw again; their text is then left out.
std::string CallText(JNIEnv* env, jobject object, const char* method) {
    jclass type = env->GetObjectClass(object);
    jmethodID id = env->GetMethodID(type, method, "()Ljava/lang/String;");
    // A method that is not found leaves an exception pending, which the check below clears just
    // like one thrown by the call.
    jstring text = id ? static_cast<jstring>(env->CallObjectMethod(object, id)) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return text ? ToUtf8(env, text) : std::string();
}

std::string ClassNameOf(JNIEnv* env, jobject object) {
    jclass type = env->GetObjectClass(object);
    jclass classClass = env->GetObjectClass(type);
    jmethodID getName = env->GetMethodID(classClass, "getName", "()Ljava/lang/String;");
    jstring name = static_cast<jstring>(env->CallObjectMethod(type, getName));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return {};
    }
    return name ? ToUtf8(env, name) : std::string();
}

}  // namespace

void ThrowIfPending(JNIEnv* env) {
    if (!env->ExceptionCheck()) return;
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string text, className, message;
    // The frame frees the classes and strings the helpers make; `thrown` was made outside it and
    // is deleted separately.
    if (env->PushLocalFrame(8) == 0) {
        text = CallText(env, thrown, "toString");
        className = ClassNameOf(env, thrown);
        message = CallText(env, thrown, "getMessage");
        env->PopLocalFrame(nullptr);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(thrown);
    if (text.empty()) text = className.empty() ? "a Java exception" : className;
    throw JavaException(text, className, message);
}

jstring NewString(JNIEnv* env, std::string_view text) {
    std::vector<jchar> units;
    units.reserve(text.size());
    for (uint32_t codepoint : DecodeUtf8(text).codepoints) {
        if (codepoint < 0x10000) {
            units.push_back(static_cast<jchar>(codepoint));
            continue;
        }
        // Splits a code point beyond the BMP into two surrogates: 0x1F600 leaves 0xF600, whose
        // upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
        codepoint -= 0x10000;
        units.push_back(static_cast<jchar>(0xD800 + (codepoint >> 10)));
        units.push_back(static_cast<jchar>(0xDC00 + (codepoint & 0x3FF)));
    }
    jstring result = env->NewString(units.data(), static_cast<jsize>(units.size()));
    ThrowIfPending(env);
    return result;
}

std::string ToUtf8(JNIEnv* env, jstring text) {
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    ThrowIfPending(env);
    std::string result;
    result.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t unit = units[i];
        bool high = unit >= 0xD800 && unit < 0xDC00;
        bool lowFollows = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (high && lowFollows) {
            // The index moves past the low half here, so the loop does not meet it again as a lone
            // surrogate.
            AppendUtf8(result, 0x10000 + ((unit - 0xD800) << 10) + (units[++i] - 0xDC00u));
        } else if (unit >= 0xD800 && unit < 0xE000) {
            AppendUtf8(result, REPLACEMENT_CHARACTER);  // a lone surrogate
        } else {
            AppendUtf8(result, unit);
        }
    }
    return result;
}

}  // namespace engine::jni
