/*
 * Puts one rule about empty keys in front of the engine's stored settings. Reads, lookups and
 * deletions pass over an empty key silently, while writes log an error, since a value would be
 * lost. Bools have no kind of their own and share the int storage.
 */
#include "game/platform/offline_data.h"

#include <string>

#include "engine/core/stored_settings.h"
#include "game/platform/logger.h"

namespace Quillo {

namespace {

// Asked for on every call rather than kept, so each operation works on the store that is current
// at that moment.
engine::StoredSettings& Store() {
    return engine::StoredSettings::Current();
}

// True means refused, so setters write only on false. The setter's name goes into the log line to
// show which call was at fault.
bool RefuseEmptyKey(std::string_view key, const char* setter) {
    if (!key.empty()) return false;
    Logger::Error(std::string("QuilloOfflineData - ") + setter + ": Key can't null", Logger::TAG);
    return true;
}

}  // namespace

bool OfflineData::ContainsKey(std::string_view key) {
    return !key.empty() && Store().HasKey(key);
}

void OfflineData::ClearKey(std::string_view key) {
    if (!key.empty()) Store().DeleteKey(key);
}

float OfflineData::GetFloat(std::string_view key, float defaultValue) {
    return key.empty() ? defaultValue : Store().GetFloat(key, defaultValue);
}

void OfflineData::SetFloat(std::string_view key, float value) {
    if (!RefuseEmptyKey(key, "SetFloat")) Store().SetFloat(key, value);
}

int OfflineData::GetInt(std::string_view key, int defaultValue) {
    return key.empty() ? defaultValue : Store().GetInt(key, defaultValue);
}

void OfflineData::SetInt(std::string_view key, int value) {
    if (!RefuseEmptyKey(key, "SetInt")) Store().SetInt(key, value);
}

std::string OfflineData::GetString(std::string_view key, std::string_view defaultValue) {
    return key.empty() ? std::string(defaultValue) : Store().GetString(key, defaultValue);
}

void OfflineData::SetString(std::string_view key, std::string_view value) {
    if (!RefuseEmptyKey(key, "SetString")) Store().SetString(key, value);
}

bool OfflineData::GetBool(std::string_view key, bool defaultValue) {
    // The key is looked up first because the read below cannot tell an absent key from a stored 0;
    // without this, a default of true would be lost.
    if (key.empty() || !Store().HasKey(key)) return defaultValue;
    // A key of another kind reads as 0 here, which is not 1.
    return Store().GetInt(key, 0) == 1;
}

void OfflineData::SetBool(std::string_view key, bool value) {
    if (!RefuseEmptyKey(key, "SetBool")) Store().SetInt(key, value ? 1 : 0);
}

}  // namespace Quillo
