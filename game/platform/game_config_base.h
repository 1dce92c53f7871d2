// The service layer's part of the game configuration JSON, and the reader both parts use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillo {

// Reads typed members of one configuration object. Absent members keep what the caller has; a
// member of the wrong kind is logged as a warning naming the source and key, and keeps it too.
// Members nobody asks for are ignored: a configuration carries keys for several readers.
class ConfigFields {
public:
    ConfigFields(const nlohmann::json& json, std::string_view sourceName)
        : object(json), source(sourceName) {}

    void Int(const char* key, int& out) const;
    void Float(const char* key, float& out) const;
    void Bool(const char* key, bool& out) const;
    void String(const char* key, std::string& out) const;
    void Names(const char* key, std::optional<std::vector<std::string>>& out) const;
    // The member when it is an object.
    const nlohmann::json* Object(const char* key) const;

private:
    const nlohmann::json* Find(const char* key) const;
    void WrongKind(const char* key, const char* expected) const;

    const nlohmann::json& object;
    std::string source;
};

// How often interstitials may show.
struct AdsFrequencyDef {
    float interstitialCooldownSeconds = 30.0f;
};

struct GameConfigBase {
    std::string cfgId = "localConfig";
    std::string debugCode;
    std::optional<AdsFrequencyDef> adsFrequencyDef;
    std::optional<std::vector<std::string>> levelsData;  // the level order, when given
    int pushNotificationMinLevel = 5;

    void ReadBase(const ConfigFields& fields);
};

}  // namespace Quillo
