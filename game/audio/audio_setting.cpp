/*
 * Converts the audio settings to JSON text and back. Reading is lenient: one bad member costs only
 * that member, while text that is not an object yields no record.
 */
#include "game/audio/audio_setting.h"

#include <nlohmann/json.hpp>

namespace {

// Copies the member only if it passes the kind test `is`. An absent key is silent; a wrong kind
// leaves `out` alone and is appended to `problem`, as in 'sfxVolume' is "x"; 'ambEnabled' is 1.
template <class T>
void ReadMember(const nlohmann::json& object, const char* key, bool (nlohmann::json::*is)() const noexcept,
                T& out, std::string& problem) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (((*it).*is)()) {
        out = it->get<T>();
        return;
    }
    problem += std::string(problem.empty() ? "" : "; ") + "'" + key + "' is " + it->dump();
}

}  // namespace

std::string AudioSetting::ToJson() const {
    // The ordered variant keeps insertion order; plain json would sort the keys.
    nlohmann::ordered_json out;
    out["sfxVolume"] = sfxVolume;
    out["musicVolume"] = musicVolume;
    out["ambVolume"] = ambVolume;
    out["musicEnabled"] = musicEnabled;
    out["sfxEnabled"] = sfxEnabled;
    out["ambEnabled"] = ambEnabled;
    return out.dump();
}

std::optional<AudioSetting> AudioSetting::FromJson(std::string_view text, std::string& problem) {
    problem.clear();
    // With exceptions turned off, bad text comes back as a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problem = "not valid JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    AudioSetting setting;
    ReadMember(doc, "sfxVolume", &nlohmann::json::is_number, setting.sfxVolume, problem);
    ReadMember(doc, "musicVolume", &nlohmann::json::is_number, setting.musicVolume, problem);
    ReadMember(doc, "ambVolume", &nlohmann::json::is_number, setting.ambVolume, problem);
    ReadMember(doc, "musicEnabled", &nlohmann::json::is_boolean, setting.musicEnabled, problem);
    ReadMember(doc, "sfxEnabled", &nlohmann::json::is_boolean, setting.sfxEnabled, problem);
    ReadMember(doc, "ambEnabled", &nlohmann::json::is_boolean, setting.ambEnabled, problem);
    return setting;
}
