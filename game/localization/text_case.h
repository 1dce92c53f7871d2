// Upper case for label texts in any of the game's scripts.
#pragma once

#include <string>
#include <string_view>

class TextCase {
public:
    // Every letter with an upper-case form in Unicode takes it (é -> É, д -> Д, ư -> Ư); scripts
    // without case are unchanged. Markup tags (<sprite name="money">, <color=#FF0000>) are kept as
    // written, so a sprite name still matches.
    static std::string ToUpper(std::string_view utf8);
};
