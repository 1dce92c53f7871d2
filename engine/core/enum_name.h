// One list of an enumeration's names serves both ways: data reads them through EnumNames
// (field_codec.h) and code names a value with NameIn, so a name is written once.
#pragma once

#include <cstddef>

namespace engine {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

// The first name `value` has in `names` (aliases follow the name a value is shown by), else `fallback`.
template <class E, size_t N>
constexpr const char* NameIn(const EnumName<E> (&names)[N], E value, const char* fallback) {
    for (const EnumName<E>& n : names)
        if (n.value == value) return n.name;
    return fallback;
}

}  // namespace engine
