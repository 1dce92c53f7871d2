/*
 * Turns configuration JSON into typed values without ever failing the load. Each reader looks its
 * key up with Find, checks the kind, and writes to the caller's variable only once the value has
 * passed, so the defaults set beforehand survive bad input. ReadBase applies these readers to the
 * shared part of the configuration.
 */
#include "game/platform/game_config_base.h"

#include <cmath>
#include <limits>

#include "game/platform/logger.h"

namespace Quillo {

// A source that is not a JSON object counts as having no members. The pointer leads into the
// caller's JSON, which must outlive its use.
const nlohmann::json* ConfigFields::Find(const char* key) const {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Call it only for a key that is present: the result of Find is dereferenced unchecked.
void ConfigFields::WrongKind(const char* key, const char* expected) const {
    Logger::Warning(source + ": '" + key + "' should be " + expected + ", got " + Find(key)->dump() +
                    "; it is ignored");
}

void ConfigFields::Int(const char* key, int& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    // A value that is not a number becomes NaN, which differs from itself, so the test below
    // refuses it together with fractions. Thus 5 and 5.0 pass, while 5.5, "5" and 3000000000 are
    // refused before the cast could overflow.
    double value = v->is_number() ? v->get<double>() : std::nan("");
    if (std::floor(value) != value || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        WrongKind(key, "a whole number");
        return;
    }
    out = static_cast<int>(value);
}

void ConfigFields::Float(const char* key, float& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_number()) {
        WrongKind(key, "a number");
        return;
    }
    out = v->get<float>();
}

void ConfigFields::Bool(const char* key, bool& out) const {
    const nlohmann::json* v = Find(key);
    if (!v) return;
    if (!v->is_boolean()) {
        WrongKind(key, "true or false");
        return;
    }
    out = v->get<bool>();
}

void ConfigFields::String(const char* key, std::string& out) const {
    const nlohmann::json* v = Find(key);
    // An explicit null counts as absent and draws no warning here, unlike in the number and bool
    // readers.
    if (!v || v->is_null()) return;
    if (!v->is_string()) {
        WrongKind(key, "a string");
        return;
    }
    out = v->get<std::string>();
}

void ConfigFields::Names(const char* key, std::optional<std::vector<std::string>>& out) const {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) return;
    if (!v->is_array()) {
        WrongKind(key, "a list of names");
        return;
    }
    // Collected aside, so one bad item, as in ["a", 3], leaves the caller's list whole. An empty
    // array still sets an empty list.
    std::vector<std::string> names;
    for (const nlohmann::json& item : *v) {
        if (!item.is_string()) {
            WrongKind(key, "a list of names");
            return;
        }
        names.push_back(item.get<std::string>());
    }
    out = std::move(names);
}

const nlohmann::json* ConfigFields::Object(const char* key) const {
    const nlohmann::json* v = Find(key);
    if (!v || v->is_null()) return nullptr;
    if (!v->is_object()) {
        WrongKind(key, "an object");
        return nullptr;
    }
    return v;
}

void GameConfigBase::ReadBase(const ConfigFields& fields) {
    fields.String("cfgId", cfgId);
    fields.String("debugCode", debugCode);
    fields.Names("levelsData", levelsData);
    fields.Int("pushNotificationMinLevel", pushNotificationMinLevel);
    if (const nlohmann::json* ads = fields.Object("adsFrequencyDef")) {
        // Starts from the struct's defaults: an object without the cooldown still sets the
        // definition, with 30 seconds.
        AdsFrequencyDef def;
        ConfigFields(*ads, "adsFrequencyDef")
            .Float("interstitialCooldownSeconds", def.interstitialCooldownSeconds);
        adsFrequencyDef = def;
    }
}

}  // namespace Quillo
