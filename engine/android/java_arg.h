// One argument of a call into Java and the kinds of value a call gives back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;

// Views of the caller's values; they only live for the call expression. Each kind goes to one
// kind of Java parameter: nullptr and an empty JavaObject to any reference, bool to boolean,
// int32_t to int, int64_t to long, float, double, text to String (or a supertype such as
// CharSequence), text lists to String[], int lists to int[], a JavaObject to its class or a
// supertype of it.
class JavaArg {
public:
    using Value = std::variant<std::nullptr_t, bool, int32_t, int64_t, float, double, std::string_view,
                               std::span<const std::string>, std::span<const int32_t>, const JavaObject*>;

    JavaArg(std::nullptr_t) : value(nullptr) {}
    JavaArg(bool v) : value(v) {}
    JavaArg(int32_t v) : value(v) {}
    JavaArg(int64_t v) : value(v) {}
    JavaArg(float v) : value(v) {}
    JavaArg(double v) : value(v) {}
    JavaArg(const char* text) : value(std::string_view(text)) {}
    JavaArg(std::string_view text) : value(text) {}
    JavaArg(const std::string& text) : value(std::string_view(text)) {}
    JavaArg(const std::vector<std::string>& texts) : value(std::span<const std::string>(texts)) {}
    JavaArg(const std::vector<int32_t>& ints) : value(std::span<const int32_t>(ints)) {}
    JavaArg(const JavaObject& object) : value(&object) {}

    Value value;
};

// What the caller wants back; a Java value of another kind is an error, not a guess.
enum class JavaType { Void, Bool, Int, Long, Float, Double, String, Object, StringArray, IntArray };

template <class T>
constexpr JavaType JavaTypeOf() {
    if constexpr (std::is_same_v<T, bool>)
        return JavaType::Bool;
    else if constexpr (std::is_same_v<T, int32_t>)
        return JavaType::Int;
    else if constexpr (std::is_same_v<T, int64_t>)
        return JavaType::Long;
    else if constexpr (std::is_same_v<T, float>)
        return JavaType::Float;
    else if constexpr (std::is_same_v<T, double>)
        return JavaType::Double;
    else if constexpr (std::is_same_v<T, std::string>)
        return JavaType::String;
    else if constexpr (std::is_same_v<T, JavaObject>)
        return JavaType::Object;
    else if constexpr (std::is_same_v<T, std::vector<std::string>>)
        return JavaType::StringArray;
    else if constexpr (std::is_same_v<T, std::vector<int32_t>>)
        return JavaType::IntArray;
    else {
        static_assert(std::is_void_v<T>,
                      "the bridge gives back void, bool, int32_t, int64_t, float, double, "
                      "std::string, JavaObject and vectors of std::string or int32_t");
        return JavaType::Void;
    }
}

}  // namespace engine
