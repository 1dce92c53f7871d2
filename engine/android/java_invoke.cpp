// Calls by name: arguments to jvalues, the member found by reflection, the call by its JNI kind,
// the value back in the kind the caller asked for.
#include <string>
#include <vector>

#include "engine/android/internal/java_reflection.h"
#include "engine/android/internal/jni_env.h"
#include "engine/android/java_error.h"
#include "engine/android/java_object.h"

namespace engine::detail {
namespace {

using jni::ArgKind;
using jni::Kind;

// Joins several lambdas into one callable, so that std::visit picks the lambda whose parameter
// fits the alternative held. The using declaration puts the call operators of all bases into one
// overload set; without it the call would be ambiguous between the bases.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// clang 14 does not deduce an aggregate's template arguments by itself.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Two parallel lists in parameter order: entry i of `kinds` describes entry i of `values`. The
// kinds select the overload and the values go to the JNI call. A jvalue is an untagged union, so
// without its kind nothing tells which member was written. References in here are local ones or
// belong to the caller's JavaObject; this struct frees none of them.
struct Arguments {
    std::vector<jvalue> values;
    std::vector<ArgKind> kinds;
};

// Writes the argument into the jvalue member that fits its type and returns the kind used for
// overload selection. The null cases write nothing and rely on `out` arriving zeroed, as
// ConvertAll provides, so that the JNI call receives a null reference. Strings and arrays are new
// Java objects, made as local references.
ArgKind Convert(JNIEnv* env, const JavaArg& arg, jvalue& out) {
    const jni::KnownClasses& known = jni::Known(env);
    return std::visit(Overloaded{
                          [&](std::nullptr_t) { return ArgKind{ArgKind::Null}; },
                          [&](bool v) {
                              out.z = v ? JNI_TRUE : JNI_FALSE;
                              return ArgKind{ArgKind::Bool};
                          },
                          [&](int32_t v) {
                              out.i = v;
                              return ArgKind{ArgKind::Int};
                          },
                          [&](int64_t v) {
                              out.j = v;
                              return ArgKind{ArgKind::Long};
                          },
                          [&](float v) {
                              out.f = v;
                              return ArgKind{ArgKind::Float};
                          },
                          [&](double v) {
                              out.d = v;
                              return ArgKind{ArgKind::Double};
                          },
                          [&](std::string_view v) {
                              out.l = jni::NewString(env, v);
                              return ArgKind{ArgKind::Reference, known.string};
                          },
                          [&](std::span<const std::string> v) {
                              jobjectArray array =
                                  env->NewObjectArray(static_cast<jsize>(v.size()), known.string, nullptr);
                              // Checked before the loop, since a failed allocation gives no array
                              // to store into.
                              jni::ThrowIfPending(env);
                              for (size_t i = 0; i < v.size(); ++i) {
                                  jstring text = jni::NewString(env, v[i]);
                                  env->SetObjectArrayElement(array, static_cast<jsize>(i), text);
                                  // The array keeps the string reachable, so the local reference
                                  // can go at once. Otherwise a list of 1000 texts would hold 1000
                                  // local references until the frame ends.
                                  env->DeleteLocalRef(text);
                              }
                              out.l = array;
                              return ArgKind{ArgKind::Reference, known.stringArray};
                          },
                          [&](std::span<const int32_t> v) {
                              jintArray array = env->NewIntArray(static_cast<jsize>(v.size()));
                              jni::ThrowIfPending(env);
                              env->SetIntArrayRegion(array, 0, static_cast<jsize>(v.size()), v.data());
                              out.l = array;
                              return ArgKind{ArgKind::Reference, known.intArray};
                          },
                          [&](const JavaObject* v) {
                              // An empty object has no class to look up, so it takes part in
                              // overload selection like a plain nullptr.
                              if (v->IsNull()) return ArgKind{ArgKind::Null};
                              out.l = static_cast<jobject>(v->Jni());
                              // This is the runtime class of the object, not a type declared
                              // anywhere in C++. A String that some Java method returned as Object
                              // is therefore matched as a String here.
                              return ArgKind{ArgKind::Reference, env->GetObjectClass(out.l)};
                          },
                      },
                      arg.value);
}

Arguments ConvertAll(JNIEnv* env, std::span<const JavaArg> args) {
    Arguments converted;
    // Sized up front and zeroed: Convert gets a reference to each slot, and a slot it leaves
    // untouched must read as null.
    converted.values.resize(args.size());
    for (size_t i = 0; i < args.size(); ++i)
        converted.kinds.push_back(Convert(env, args[i], converted.values[i]));
    return converted;
}

// JNI has a separate call function for each return kind, and using one that does not fit the
// method's signature is undefined. `kind` must therefore be the result kind found together with
// `id`. The variants ending in A take the arguments as a jvalue array, which is the form
// ConvertAll builds. The result lands in the union member that belongs to `kind`, and a void call
// leaves it zero.
jvalue CallMethod(JNIEnv* env, jobject target, jmethodID id, Kind kind, const jvalue* args) {
    jvalue v{};
    switch (kind) {
        case Kind::Void:
            env->CallVoidMethodA(target, id, args);
            break;
        case Kind::Boolean:
            v.z = env->CallBooleanMethodA(target, id, args);
            break;
        case Kind::Byte:
            v.b = env->CallByteMethodA(target, id, args);
            break;
        case Kind::Char:
            v.c = env->CallCharMethodA(target, id, args);
            break;
        case Kind::Short:
            v.s = env->CallShortMethodA(target, id, args);
            break;
        case Kind::Int:
            v.i = env->CallIntMethodA(target, id, args);
            break;
        case Kind::Long:
            v.j = env->CallLongMethodA(target, id, args);
            break;
        case Kind::Float:
            v.f = env->CallFloatMethodA(target, id, args);
            break;
        case Kind::Double:
            v.d = env->CallDoubleMethodA(target, id, args);
            break;
        case Kind::Reference:
            v.l = env->CallObjectMethodA(target, id, args);
            break;
    }
    // A return value means nothing while an exception is pending, so the exception is raised
    // before the value can be used.
    jni::ThrowIfPending(env);
    return v;
}

// The static counterpart of CallMethod: `target` is the class itself, and `id` must come from a
// lookup of static methods, because JNI keeps the two families of call functions apart.
jvalue CallStaticMethod(JNIEnv* env, jclass target, jmethodID id, Kind kind, const jvalue* args) {
    jvalue v{};
    switch (kind) {
        case Kind::Void:
            env->CallStaticVoidMethodA(target, id, args);
            break;
        case Kind::Boolean:
            v.z = env->CallStaticBooleanMethodA(target, id, args);
            break;
        case Kind::Byte:
            v.b = env->CallStaticByteMethodA(target, id, args);
            break;
        case Kind::Char:
            v.c = env->CallStaticCharMethodA(target, id, args);
            break;
        case Kind::Short:
            v.s = env->CallStaticShortMethodA(target, id, args);
            break;
        case Kind::Int:
            v.i = env->CallStaticIntMethodA(target, id, args);
            break;
        case Kind::Long:
            v.j = env->CallStaticLongMethodA(target, id, args);
            break;
        case Kind::Float:
            v.f = env->CallStaticFloatMethodA(target, id, args);
            break;
        case Kind::Double:
            v.d = env->CallStaticDoubleMethodA(target, id, args);
            break;
        case Kind::Reference:
            v.l = env->CallStaticObjectMethodA(target, id, args);
            break;
    }
    jni::ThrowIfPending(env);
    return v;
}

// Reads the field with the accessor for its own kind, without widening. Byte, char and short
// values are read too, but Take has no matching kind for them, so asking for such a field as an
// int ends in a JavaError.
jvalue GetField(JNIEnv* env, jobject target, const jni::Field& field) {
    jvalue v{};
    switch (field.kind) {
        case Kind::Void:
            break;
        case Kind::Boolean:
            v.z = env->GetBooleanField(target, field.id);
            break;
        case Kind::Byte:
            v.b = env->GetByteField(target, field.id);
            break;
        case Kind::Char:
            v.c = env->GetCharField(target, field.id);
            break;
        case Kind::Short:
            v.s = env->GetShortField(target, field.id);
            break;
        case Kind::Int:
            v.i = env->GetIntField(target, field.id);
            break;
        case Kind::Long:
            v.j = env->GetLongField(target, field.id);
            break;
        case Kind::Float:
            v.f = env->GetFloatField(target, field.id);
            break;
        case Kind::Double:
            v.d = env->GetDoubleField(target, field.id);
            break;
        case Kind::Reference:
            v.l = env->GetObjectField(target, field.id);
            break;
    }
    return v;
}

// Same as GetField for a field that lives on the class, so no instance is needed. InvokeJava
// chooses between the two with the same flag it gave to FindField, which keeps the accessor family
// and the field id in step.
jvalue GetStaticField(JNIEnv* env, jclass target, const jni::Field& field) {
    jvalue v{};
    switch (field.kind) {
        case Kind::Void:
            break;
        case Kind::Boolean:
            v.z = env->GetStaticBooleanField(target, field.id);
            break;
        case Kind::Byte:
            v.b = env->GetStaticByteField(target, field.id);
            break;
        case Kind::Char:
            v.c = env->GetStaticCharField(target, field.id);
            break;
        case Kind::Short:
            v.s = env->GetStaticShortField(target, field.id);
            break;
        case Kind::Int:
            v.i = env->GetStaticIntField(target, field.id);
            break;
        case Kind::Long:
            v.j = env->GetStaticLongField(target, field.id);
            break;
        case Kind::Float:
            v.f = env->GetStaticFloatField(target, field.id);
            break;
        case Kind::Double:
            v.d = env->GetStaticDoubleField(target, field.id);
            break;
        case Kind::Reference:
            v.l = env->GetStaticObjectField(target, field.id);
            break;
    }
    return v;
}

// The kinds a field setter takes are the ones Accepts lets through, so only these can arrive.
void SetField(JNIEnv* env, jobject target, const jni::Field& field, jvalue v) {
    switch (field.kind) {
        case Kind::Boolean:
            env->SetBooleanField(target, field.id, v.z);
            break;
        case Kind::Int:
            env->SetIntField(target, field.id, v.i);
            break;
        case Kind::Long:
            env->SetLongField(target, field.id, v.j);
            break;
        case Kind::Float:
            env->SetFloatField(target, field.id, v.f);
            break;
        case Kind::Double:
            env->SetDoubleField(target, field.id, v.d);
            break;
        case Kind::Reference:
            env->SetObjectField(target, field.id, v.l);
            break;
        default:
            break;
    }
    jni::ThrowIfPending(env);
}

// Relies on Assign having compared the value with the field's type first. The jvalue carries no
// tag, so a value of another kind would be stored as whatever its raw bits mean.
void SetStaticField(JNIEnv* env, jclass target, const jni::Field& field, jvalue v) {
    switch (field.kind) {
        case Kind::Boolean:
            env->SetStaticBooleanField(target, field.id, v.z);
            break;
        case Kind::Int:
            env->SetStaticIntField(target, field.id, v.i);
            break;
        case Kind::Long:
            env->SetStaticLongField(target, field.id, v.j);
            break;
        case Kind::Float:
            env->SetStaticFloatField(target, field.id, v.f);
            break;
        case Kind::Double:
            env->SetStaticDoubleField(target, field.id, v.d);
            break;
        case Kind::Reference:
            env->SetStaticObjectField(target, field.id, v.l);
            break;
        default:
            break;
    }
    jni::ThrowIfPending(env);
}

// The table is indexed by the enum's number, so it has to keep the order of JavaType: StringArray
// is 8 and names[8] is "a string array". A new enumerator needs an entry at the same position.
const char* WantName(JavaType want) {
    static const char* names[] = {"void",     "a bool",   "an int",    "a long",         "a float",
                                  "a double", "a string", "an object", "a string array", "an int array"};
    return names[static_cast<int>(want)];
}

// Copies the array into C++ strings, one for each element. A null element stays an empty string,
// so the caller cannot tell it from "". An empty array gives an empty vector.
std::vector<std::string> StringsOf(JNIEnv* env, jobjectArray array) {
    std::vector<std::string> texts(static_cast<size_t>(env->GetArrayLength(array)));
    for (size_t i = 0; i < texts.size(); ++i) {
        auto text = static_cast<jstring>(env->GetObjectArrayElement(array, static_cast<jsize>(i)));
        if (text) texts[i] = jni::ToUtf8(env, text);
        // Freed on each turn, so the number of live local references does not grow with the
        // array's length.
        env->DeleteLocalRef(text);
    }
    return texts;
}

// Copies all elements in one JNI call. The cast only changes the pointer type: jint is a signed
// 32-bit integer, as int32_t is.
std::vector<int32_t> IntsOf(JNIEnv* env, jintArray array) {
    std::vector<int32_t> ints(static_cast<size_t>(env->GetArrayLength(array)));
    env->GetIntArrayRegion(array, 0, static_cast<jsize>(ints.size()), reinterpret_cast<jint*>(ints.data()));
    return ints;
}

// Null becomes the empty value of the wanted kind: "" for a string, none for an object.
bool Take(JNIEnv* env, Kind kind, jvalue v, JavaType want, JavaResult& out) {
    const jni::KnownClasses& known = jni::Known(env);
    bool reference = kind == Kind::Reference;
    switch (want) {
        case JavaType::Void:
            // A caller that wants nothing accepts any kind, and `out` stays as it was.
            return true;
        case JavaType::Bool:
            // The scalar cases fill `out` before the kind is compared. That does no harm, because
            // on false Result throws and its local JavaResult is dropped.
            out.value = v.z == JNI_TRUE;
            return kind == Kind::Boolean;
        case JavaType::Int:
            out.value = int32_t{v.i};
            return kind == Kind::Int;
        case JavaType::Long:
            out.value = int64_t{v.j};
            // Kinds must match exactly: a Java int asked for as int64_t is refused, although it
            // would fit.
            return kind == Kind::Long;
        case JavaType::Float:
            out.value = float{v.f};
            return kind == Kind::Float;
        case JavaType::Double:
            out.value = double{v.d};
            return kind == Kind::Double;
        case JavaType::Object:
            // For a primitive kind the union holds the bits of a number, so null is passed on
            // instead of reading them as a reference.
            out.value = JavaObject::FromJni(reference ? v.l : nullptr);
            return reference;
        case JavaType::String:
            // The class is tested before the cast, since JNI's string functions must only be given
            // a real String. It is the value's own class that counts: a method declared to return
            // Object passes when it returns a String or null.
            if (!reference || (v.l && !env->IsInstanceOf(v.l, known.string))) return false;
            out.value = v.l ? jni::ToUtf8(env, static_cast<jstring>(v.l)) : std::string();
            return true;
        case JavaType::StringArray:
            // The array object itself must be a String[]. An Object[] is refused even when all its
            // elements are strings.
            if (!reference || (v.l && !env->IsInstanceOf(v.l, known.stringArray))) return false;
            out.value = v.l ? StringsOf(env, static_cast<jobjectArray>(v.l)) : std::vector<std::string>();
            return true;
        case JavaType::IntArray:
            if (!reference || (v.l && !env->IsInstanceOf(v.l, known.intArray))) return false;
            out.value = v.l ? IntsOf(env, static_cast<jintArray>(v.l)) : std::vector<int32_t>();
            return true;
    }
    return false;
}

// Wraps Take and turns a refusal into a message built from both sides. With `what` as "method size
// of java.util.ArrayList", `typeName` as "int" and a string wanted, it reads "method size of
// java.util.ArrayList gives int, not a string".
JavaResult Result(JNIEnv* env, Kind kind, jvalue v, JavaType want, const std::string& what,
                  const std::string& typeName) {
    JavaResult result;
    if (!Take(env, kind, v, want, result)) {
        throw JavaError(what + " gives " + typeName + ", not " + WantName(want));
    }
    return result;
}

// Tells InvokeJava how to read the call's target. For these four members the target is the
// java.lang.Class object itself; for the others it is an instance whose class has yet to be looked
// up.
bool OnClass(JavaMember member) {
    return member == JavaMember::StaticMethod || member == JavaMember::Constructor ||
           member == JavaMember::StaticField || member == JavaMember::SetStaticField;
}

// Handles both kinds of field setter: find the field, compare its type with the value, then write.
// Exactly the first argument is used, so the caller must supply at least one.
void Assign(JNIEnv* env, const JavaCall& call, jclass type, jobject target, const Arguments& args) {
    bool isStatic = call.member == JavaMember::SetStaticField;
    jni::Field field = jni::FindField(env, type, call.name, isStatic);
    // The JNI setters do not compare the value with the field's type, so this test has to come
    // before either of them runs.
    if (!jni::Accepts(env, field.type, args.kinds[0])) {
        throw JavaError("field " + std::string(call.name) + " of " + jni::ClassName(env, type) + " is " +
                        field.typeName + " and cannot take the value given");
    }
    if (isStatic) {
        SetStaticField(env, type, field, args.values[0]);
    } else {
        SetField(env, target, field, args.values[0]);
    }
}

}  // namespace

// Runs one described call from start to end: convert the arguments, find the member, use it, and
// convert what comes back. Failures leave as JavaError or, when Java threw, as JavaException. The
// calling thread must already be attached to the VM, since Env throws otherwise.
JavaResult InvokeJava(const JavaCall& call) {
    JNIEnv* env = jni::Env();
    // Tested before GetObjectClass, which must not be given null.
    if (call.target.IsNull()) throw JavaError("no Java object to reach " + std::string(call.name) + " on");
    // Opened before the first local reference is made, so the frame owns the argument strings and
    // arrays, the classes and the returned object. The result has to be converted before this
    // function returns, because those references end with the frame.
    jni::LocalFrame frame(env, 32);
    auto target = static_cast<jobject>(call.target.Jni());
    // For a class member, GetObjectClass would give java.lang.Class, and the lookup would search
    // the wrong type.
    auto type = OnClass(call.member) ? static_cast<jclass>(target) : env->GetObjectClass(target);
    // Comes before the lookup, because the argument kinds decide which overload is found.
    Arguments args = ConvertAll(env, call.args);
    std::string name(call.name);
    switch (call.member) {
        case JavaMember::Method: {
            jni::Method method = jni::FindMethod(env, type, name, false, args.kinds);
            jvalue v = CallMethod(env, target, method.id, method.result, args.values.data());
            // The result kind is compared only after the call. If the caller asked for the wrong
            // type, the Java method has already run and its effects remain.
            return Result(env, method.result, v, call.want,
                          "method " + name + " of " + jni::ClassName(env, type), method.resultName);
        }
        case JavaMember::StaticMethod: {
            // The flag limits the lookup to static methods, whose ids are the ones
            // CallStaticMethod may use.
            jni::Method method = jni::FindMethod(env, type, name, true, args.kinds);
            jvalue v = CallStaticMethod(env, type, method.id, method.result, args.values.data());
            return Result(env, method.result, v, call.want,
                          "method " + name + " of " + jni::ClassName(env, type), method.resultName);
        }
        case JavaMember::Constructor: {
            jni::Method constructor = jni::FindConstructor(env, type, args.kinds);
            jvalue v{};
            // Allocates the object and runs the constructor in one step; an exception from either
            // is raised just below.
            v.l = env->NewObjectA(type, constructor.id, args.values.data());
            jni::ThrowIfPending(env);
            // A reference wanted as an object is accepted by Take in every case, so the mismatch
            // message cannot arise here.
            return Result(env, Kind::Reference, v, JavaType::Object, "", constructor.resultName);
        }
        case JavaMember::Field:
        case JavaMember::StaticField: {
            bool isStatic = call.member == JavaMember::StaticField;
            jni::Field field = jni::FindField(env, type, name, isStatic);
            // `field` carries both the id and the kind, so the getter can choose its accessor
            // without asking Java again.
            jvalue v = isStatic ? GetStaticField(env, type, field) : GetField(env, target, field);
            return Result(env, field.kind, v, call.want, "field " + name + " of " + jni::ClassName(env, type),
                          field.typeName);
        }
        case JavaMember::SetField:
        case JavaMember::SetStaticField:
            Assign(env, call, type, target, args);
            // A setter has nothing to give back, so the result stays empty.
            return {};
    }
    return {};
}

}  // namespace engine::detail
