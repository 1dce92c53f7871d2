// Finding a public member by name and argument kinds through java.lang.reflect, as a Java
// compiler would pick the overload: the most specific one that takes the arguments.
#pragma once

#include <jni.h>

#include <span>
#include <string>
#include <string_view>

namespace engine::jni {

// The type of a parameter, field or return value, by how JNI reads and writes it.
enum class Kind { Void, Boolean, Byte, Char, Short, Int, Long, Float, Double, Reference };

// What one argument is. `type` is the class of a non-null reference (a local reference).
struct ArgKind {
    enum Tag { Null, Bool, Int, Long, Float, Double, Reference } tag = Null;
    jclass type = nullptr;
};

struct Method {
    jmethodID id = nullptr;
    Kind result = Kind::Void;
    std::string resultName;  // for messages
};

struct Field {
    jfieldID id = nullptr;
    Kind kind = Kind::Void;
    jclass type = nullptr;  // a local reference in the caller's frame
    std::string typeName;
};

// Global references to the classes the bridge converts to, made once per process.
struct KnownClasses {
    jclass string;
    jclass stringArray;
    jclass intArray;
};
const KnownClasses& Known(JNIEnv* env);

std::string ClassName(JNIEnv* env, jclass type);
bool Accepts(JNIEnv* env, jclass parameter, const ArgKind& arg);

Method FindMethod(JNIEnv* env, jclass type, std::string_view name, bool isStatic,
                  std::span<const ArgKind> args);
Method FindConstructor(JNIEnv* env, jclass type, std::span<const ArgKind> args);
Field FindField(JNIEnv* env, jclass type, std::string_view name, bool isStatic);

}  // namespace engine::jni
