/*
 * Finds public Java methods, constructors and fields through java.lang.reflect and turns them into
 * JNI IDs, together with the kind and class name of what they give. Methods and constructors are
 * listed, filtered by the arguments at hand and narrowed to the most specific overload; a field is
 * asked for by name. The lookups share one table of reflection IDs and classes, made on first use
 * under a mutex and kept in global references. Calls into Java are followed by a check for a
 * pending exception, and a search that finds nothing throws a JavaError saying what was looked
 * for.
 */
#include "engine/android/internal/java_reflection.h"

#include <array>
#include <mutex>

#include "engine/android/internal/jni_env.h"
#include "engine/android/java_error.h"

namespace engine::jni {
namespace {

// IDs of java.lang.Class and java.lang.reflect, and the primitive classes in Kind order.
struct Reflection {
    KnownClasses known{};
    std::array<jclass, 9> primitives{};  // void, boolean, byte, char, short, int, long, float, double
    // Method IDs are not references and need no release; they hold for as long as their class
    // stays loaded.
    jmethodID getMethods, getConstructors, getField, getName;
    jmethodID methodName, methodParameters, methodResult, methodModifiers;
    jmethodID constructorParameters;
    jmethodID fieldType, fieldModifiers;
    // Kept as a class because isStatic is a static method and is called on it; the other methods
    // run on the object in question.
    jclass modifier;
    jmethodID isStatic;
};

// FindClass gives a local reference, which ends with the native call or frame, so a global one is
// made for the cache. The check comes first because a class that is not found leaves an exception
// pending, under which further JNI calls are not allowed.
jclass GlobalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    ThrowIfPending(env);
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// FindClass cannot find a primitive class, so it is read from the wrapper's static TYPE field:
// java.lang.Integer.TYPE is int.class. The frame releases the local references, and the global one
// outlives it.
jclass PrimitiveClass(JNIEnv* env, const char* wrapper) {
    LocalFrame frame(env);
    jclass type = env->FindClass(wrapper);
    ThrowIfPending(env);
    jfieldID field = env->GetStaticFieldID(type, "TYPE", "Ljava/lang/Class;");
    ThrowIfPending(env);
    return static_cast<jclass>(env->NewGlobalRef(env->GetStaticObjectField(type, field)));
}

jmethodID MethodId(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jmethodID id = env->GetMethodID(type, name, signature);
    ThrowIfPending(env);
    return id;
}

Reflection MakeReflection(JNIEnv* env) {
    Reflection r;
    r.known = {GlobalClass(env, "java/lang/String"), GlobalClass(env, "[Ljava/lang/String;"),
               GlobalClass(env, "[I")};
    // The order must follow Kind, since KindOf casts the index: Integer stands at 5, so int.class
    // must give the sixth Kind.
    const char* wrappers[] = {"java/lang/Void",      "java/lang/Boolean", "java/lang/Byte",
                              "java/lang/Character", "java/lang/Short",   "java/lang/Integer",
                              "java/lang/Long",      "java/lang/Float",   "java/lang/Double"};
    for (size_t i = 0; i < r.primitives.size(); ++i) r.primitives[i] = PrimitiveClass(env, wrappers[i]);
    jclass classClass = GlobalClass(env, "java/lang/Class");
    r.getMethods = MethodId(env, classClass, "getMethods", "()[Ljava/lang/reflect/Method;");
    r.getConstructors = MethodId(env, classClass, "getConstructors", "()[Ljava/lang/reflect/Constructor;");
    r.getField = MethodId(env, classClass, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    r.getName = MethodId(env, classClass, "getName", "()Ljava/lang/String;");
    jclass method = GlobalClass(env, "java/lang/reflect/Method");
    r.methodName = MethodId(env, method, "getName", "()Ljava/lang/String;");
    r.methodParameters = MethodId(env, method, "getParameterTypes", "()[Ljava/lang/Class;");
    r.methodResult = MethodId(env, method, "getReturnType", "()Ljava/lang/Class;");
    r.methodModifiers = MethodId(env, method, "getModifiers", "()I");
    jclass constructor = GlobalClass(env, "java/lang/reflect/Constructor");
    r.constructorParameters = MethodId(env, constructor, "getParameterTypes", "()[Ljava/lang/Class;");
    jclass field = GlobalClass(env, "java/lang/reflect/Field");
    r.fieldType = MethodId(env, field, "getType", "()Ljava/lang/Class;");
    r.fieldModifiers = MethodId(env, field, "getModifiers", "()I");
    r.modifier = GlobalClass(env, "java/lang/reflect/Modifier");
    r.isStatic = env->GetStaticMethodID(r.modifier, "isStatic", "(I)Z");
    ThrowIfPending(env);
    return r;
}

const Reflection& Ids(JNIEnv* env) {
    // Filled by the first caller of any thread; the classes live as long as the VM.
    static std::mutex mutex;
    static bool made = false;
    static Reflection reflection;
    std::lock_guard lock(mutex);
    if (!made) {
        // If this throws, made stays false and the next caller tries again. Once made is true the
        // table no longer changes, so callers may read it after the lock is released.
        reflection = MakeReflection(env);
        made = true;
    }
    return reflection;
}

// Compares with IsSameObject because two references to one class can differ as pointers. What
// matches no primitive is a Reference, arrays and wrappers such as java.lang.Integer included.
Kind KindOf(JNIEnv* env, jclass type) {
    const Reflection& r = Ids(env);
    for (size_t i = 0; i < r.primitives.size(); ++i) {
        if (env->IsSameObject(type, r.primitives[i])) return static_cast<Kind>(i);
    }
    return Kind::Reference;
}

// Method and Field each have their own getModifiers, so the caller passes the ID that fits the
// member.
bool IsStaticMember(JNIEnv* env, jobject member, jmethodID getModifiers) {
    const Reflection& r = Ids(env);
    jint modifiers = env->CallIntMethod(member, getModifiers);
    ThrowIfPending(env);
    bool isStatic = env->CallStaticBooleanMethod(r.modifier, r.isStatic, modifiers) == JNI_TRUE;
    ThrowIfPending(env);
    return isStatic;
}

// Calls a method without arguments that returns a String; a null result becomes an empty string.
// The local reference is deleted at once because Choose comes here for each method of a class.
std::string TextOf(JNIEnv* env, jobject object, jmethodID method) {
    auto text = static_cast<jstring>(env->CallObjectMethod(object, method));
    ThrowIfPending(env);
    std::string result = text ? ToUtf8(env, text) : std::string();
    env->DeleteLocalRef(text);
    return result;
}

// The counts must be equal, so a varargs parameter counts as the single array it is, and empty
// args fit only an empty parameter list.
bool ParametersAccept(JNIEnv* env, jobjectArray parameters, std::span<const ArgKind> args) {
    if (env->GetArrayLength(parameters) != static_cast<jsize>(args.size())) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        auto parameter = static_cast<jclass>(env->GetObjectArrayElement(parameters, static_cast<jsize>(i)));
        bool accepts = Accepts(env, parameter, args[i]);
        env->DeleteLocalRef(parameter);
        if (!accepts) return false;
    }
    return true;
}

// Every parameter of `a` can be passed where `b` has its parameter.
bool MoreSpecific(JNIEnv* env, jobjectArray a, jobjectArray b) {
    // The two lists must be equally long; Choose ensures it by comparing only lists that accepted
    // the same args.
    jsize count = env->GetArrayLength(a);
    for (jsize i = 0; i < count; ++i) {
        auto pa = static_cast<jclass>(env->GetObjectArrayElement(a, i));
        auto pb = static_cast<jclass>(env->GetObjectArrayElement(b, i));
        // String against Object is narrower, Object against String is not. Equal types pass too,
        // so two equal lists are each more specific than the other, which is why Choose asks both
        // ways.
        bool narrower = env->IsAssignableFrom(pa, pb) == JNI_TRUE;
        env->DeleteLocalRef(pa);
        env->DeleteLocalRef(pb);
        if (!narrower) return false;
    }
    return true;
}

std::string ArgText(JNIEnv* env, std::span<const ArgKind> args) {
    // Indexed by the tag, so the order must follow ArgKind's tags; a Reference prints its class
    // name instead, as in "(int, java.lang.String)".
    static const char* names[] = {"null", "boolean", "int", "long", "float", "double"};
    std::string text = "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        text += args[i].tag == ArgKind::Reference ? ClassName(env, args[i].type) : names[args[i].tag];
    }
    return text + ")";
}

// A reflected member and its parameter classes, both local references. A null member means that
// nothing has been found.
struct Candidate {
    jobject member = nullptr;
    jobjectArray parameters = nullptr;
};

// Also takes an empty candidate, as deleting a null reference does nothing.
void Drop(JNIEnv* env, Candidate& candidate) {
    env->DeleteLocalRef(candidate.member);
    env->DeleteLocalRef(candidate.parameters);
    candidate = {};
}

// The most specific member of `members` that takes `args`; `name` empty for constructors.
Candidate Choose(JNIEnv* env, jobjectArray members, std::string_view name, bool isStatic,
                 std::span<const ArgKind> args) {
    const Reflection& r = Ids(env);
    bool methods = !name.empty();
    Candidate best;
    jsize count = env->GetArrayLength(members);
    for (jsize i = 0; i < count; ++i) {
        Candidate next{env->GetObjectArrayElement(members, i), nullptr};
        // The name is compared first, which spares members of other names the two further calls
        // into Java that test for static.
        if (methods && (TextOf(env, next.member, r.methodName) != name ||
                        IsStaticMember(env, next.member, r.methodModifiers) != isStatic)) {
            Drop(env, next);
            continue;
        }
        next.parameters = static_cast<jobjectArray>(
            env->CallObjectMethod(next.member, methods ? r.methodParameters : r.constructorParameters));
        ThrowIfPending(env);
        // The first member that fits is taken, and a later one replaces it only when strictly
        // narrower. For a String argument f(String) wins over f(Object) in either order; where
        // neither is narrower, the earlier one in the list stays.
        bool better = ParametersAccept(env, next.parameters, args) &&
                      (!best.member || (MoreSpecific(env, next.parameters, best.parameters) &&
                                        !MoreSpecific(env, best.parameters, next.parameters)));
        if (!better) {
            Drop(env, next);
            continue;
        }
        // Releases the candidate being replaced, so a class with hundreds of methods does not pile
        // up local references.
        Drop(env, best);
        best = next;
    }
    return best;
}

}  // namespace

const KnownClasses& Known(JNIEnv* env) {
    return Ids(env).known;
}

// Gives the form of Class.getName: "java.lang.String" with dots, "int", or "[I" for an int array.
std::string ClassName(JNIEnv* env, jclass type) {
    return TextOf(env, type, Ids(env).getName);
}

// Kinds must match exactly, with no widening or boxing: an Int is refused by a long parameter and
// by java.lang.Integer. Parameters of type byte, char and short accept no argument.
bool Accepts(JNIEnv* env, jclass parameter, const ArgKind& arg) {
    Kind kind = KindOf(env, parameter);
    switch (arg.tag) {
        case ArgKind::Null:
            return kind == Kind::Reference;
        case ArgKind::Bool:
            return kind == Kind::Boolean;
        case ArgKind::Int:
            return kind == Kind::Int;
        case ArgKind::Long:
            return kind == Kind::Long;
        case ArgKind::Float:
            return kind == Kind::Float;
        case ArgKind::Double:
            return kind == Kind::Double;
        case ArgKind::Reference:
            return kind == Kind::Reference && env->IsAssignableFrom(arg.type, parameter) == JNI_TRUE;
    }
    return false;
}

// getMethods lists the public methods, inherited ones included. The frame releases the member
// objects on return, while the method ID, not being a reference, stays valid.
Method FindMethod(JNIEnv* env, jclass type, std::string_view name, bool isStatic,
                  std::span<const ArgKind> args) {
    const Reflection& r = Ids(env);
    LocalFrame frame(env);
    auto members = static_cast<jobjectArray>(env->CallObjectMethod(type, r.getMethods));
    ThrowIfPending(env);
    Candidate best = Choose(env, members, name, isStatic, args);
    if (!best.member) {
        throw JavaError(std::string("no public ") + (isStatic ? "static " : "") + "method " +
                        std::string(name) + " of " + ClassName(env, type) + " takes " + ArgText(env, args));
    }
    auto result = static_cast<jclass>(env->CallObjectMethod(best.member, r.methodResult));
    ThrowIfPending(env);
    return {env->FromReflectedMethod(best.member), KindOf(env, result), ClassName(env, result)};
}

Method FindConstructor(JNIEnv* env, jclass type, std::span<const ArgKind> args) {
    const Reflection& r = Ids(env);
    LocalFrame frame(env);
    auto members = static_cast<jobjectArray>(env->CallObjectMethod(type, r.getConstructors));
    ThrowIfPending(env);
    // The empty name makes Choose skip the name and static tests and read parameters as a
    // constructor's.
    Candidate best = Choose(env, members, {}, false, args);
    if (!best.member) {
        throw JavaError("no public constructor of " + ClassName(env, type) + " takes " + ArgText(env, args));
    }
    // A constructor has no return type to ask for, so the result is described by the class itself.
    return {env->FromReflectedMethod(best.member), Kind::Reference, ClassName(env, type)};
}

// Has no LocalFrame, since fieldType goes out in the result and a frame would release it on
// return; the other local references are deleted by hand.
Field FindField(JNIEnv* env, jclass type, std::string_view name, bool isStatic) {
    const Reflection& r = Ids(env);
    jstring fieldName = NewString(env, name);
    jobject field = env->CallObjectMethod(type, r.getField, fieldName);
    env->DeleteLocalRef(fieldName);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // NoSuchFieldException says less than this
        field = nullptr;
    }
    // A field of the right name that is static when an instance field was asked for, or the
    // reverse, counts as not found.
    if (!field || IsStaticMember(env, field, r.fieldModifiers) != isStatic) {
        throw JavaError(std::string("no public ") + (isStatic ? "static " : "") + "field " +
                        std::string(name) + " in " + ClassName(env, type));
    }
    auto fieldType = static_cast<jclass>(env->CallObjectMethod(field, r.fieldType));
    ThrowIfPending(env);
    Field result{env->FromReflectedField(field), KindOf(env, fieldType), fieldType,
                 ClassName(env, fieldType)};
    env->DeleteLocalRef(field);
    return result;
}

}  // namespace engine::jni
