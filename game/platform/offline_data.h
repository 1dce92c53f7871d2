// The game's key/value store over the engine's stored settings (one key space for all users).
#pragma once

#include <string>
#include <string_view>

namespace Quillo {

// Getters give the default for an absent key, a key of another kind, or an empty key (which is
// never read). Setters refuse an empty key with a logged error. A bool is the int 1 or 0.
class OfflineData {
public:
    static bool ContainsKey(std::string_view key);
    static void ClearKey(std::string_view key);

    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    // True exactly when the stored int is 1.
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace Quillo
