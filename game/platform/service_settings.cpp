/*
 * Builds a ServiceSettings by starting from the defaults and overwriting only the entries that
 * pass their checks. Load deals with the file and hands the parsed document to Parse, which runs
 * one EntryReader over the top-level object and a second over the nested "headless" object. A bad
 * entry is logged and skipped, so one mistake does not cost the entries around it.
 */
#include "game/platform/service_settings.h"

#include <exception>
#include <initializer_list>

#include "engine/core/data_loader.h"
#include "game/platform/logger.h"

namespace Quillo {

namespace {

using Json = nlohmann::json;

// Reads the entries of one JSON object, reporting each bad one as "<file>: '<key>' <problem>".
class EntryReader {
public:
    // Only a reference to the JSON object is kept, so the object must outlive the reader. The
    // prefix shows nesting in messages, as in 'headless.advertSeconds'.
    EntryReader(const Json& entries, std::string file, std::string keyPrefix = {})
        : object(entries), fileName(std::move(file)), prefix(std::move(keyPrefix)) {}

    void Bool(const char* key, bool& out) {
        if (const Json* v = Find(key, "true or false", &Json::is_boolean)) out = v->get<bool>();
    }
    void Seconds(const char* key, float& out) {
        const Json* v = Find(key, "a number of seconds", &Json::is_number);
        if (!v) return;
        // Zero passes, as the headless defaults need; only values below it are refused.
        if (v->get<double>() < 0) {
            Fail(key, "must not be negative, got " + v->dump());
            return;
        }
        out = v->get<float>();
    }
    void String(const char* key, std::string& out) {
        if (const Json* v = Find(key, "a string", &Json::is_string)) out = v->get<std::string>();
    }
    void Names(const char* key, std::vector<std::string>& out) {
        const Json* v = Find(key, "a list of names", &Json::is_array);
        if (!v) return;
        // Collected apart from the output so that a bad item leaves the old list whole: ["a", 3]
        // keeps the default rather than a list of just "a".
        std::vector<std::string> names;
        for (const Json& item : *v) {
            if (!item.is_string()) {
                Fail(key, "must hold only names, got " + item.dump());
                return;
            }
            names.push_back(item.get<std::string>());
        }
        out = std::move(names);
    }
    void Mode(const char* key, AdvertMode& out) {
        std::string text;
        // An absent key must leave here, because at() further down throws for one.
        if (!object.contains(key)) return;
        // For a value that is not a string this logs the error and leaves the text empty. The
        // is_string test on the last branch then keeps the same entry from being reported twice.
        String(key, text);
        if (text == "test") {
            out = AdvertMode::TEST;
        } else if (text == "none") {
            out = AdvertMode::NONE;
        } else if (object.at(key).is_string()) {
            Fail(key, "must be \"test\" or \"none\", got \"" + text + "\"");
        }
    }
    // Keys nobody read are most likely misspelt.
    void RejectOthers(std::initializer_list<const char*> known) {
        // The list has to match what Parse reads: a key that is read but not listed would take
        // effect and still be reported as unknown.
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool isKnown = false;
            for (const char* k : known) isKnown = isKnown || it.key() == k;
            if (!isKnown) Fail(it.key(), "is not a setting of the service layer");
        }
    }

private:
    // Gives null both for an absent key, silently, and for a value of the wrong kind, with an
    // error, so callers need one test to keep the default. A JSON null counts as present and is
    // reported. The pointer leads into the object itself.
    const Json* Find(const std::string& key, const char* expected, bool (Json::*is)() const noexcept) {
        auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (!((*it).*is)()) {
            Fail(key, std::string("must be ") + expected + ", got " + it->dump());
            return nullptr;
        }
        return &*it;
    }
    void Fail(const std::string& key, const std::string& problem) {
        Logger::Error(fileName + ": '" + prefix + key + "' " + problem + "; the default is kept");
    }

    const Json& object;
    std::string fileName;
    std::string prefix;
};

void ReadTimings(EntryReader& reader, AdvertTimings& timings) {
    reader.Seconds("advertSeconds", timings.advertSeconds);
    reader.Seconds("rewardedLoadSeconds", timings.rewardedLoadSeconds);
    reader.Seconds("interstitialCooldownSeconds", timings.interstitialCooldownSeconds);
}

}  // namespace

ServiceSettings ServiceSettings::Parse(const Json& doc, const std::string& fileName) {
    ServiceSettings settings;
    if (!doc.is_object()) {
        Logger::Error(fileName + ": the service settings are a JSON object; using the defaults");
        return settings;
    }
    EntryReader reader(doc, fileName);
    reader.Bool("levelList", settings.levelList);
    reader.Names("levels", settings.levels);
    reader.Mode("adverts", settings.adverts);
    // The same three keys are read twice: here at the top level for runs with a window, and below
    // inside "headless".
    ReadTimings(reader, settings.window);
    reader.Bool("debugMode", settings.debugMode);
    reader.String("debugCode", settings.debugCode);
    reader.String("configFile", settings.configFile);
    reader.String("buildNumber", settings.buildNumber);
    reader.RejectOthers({"levelList", "levels", "adverts", "advertSeconds", "rewardedLoadSeconds",
                         "interstitialCooldownSeconds", "headless", "debugMode", "debugCode", "configFile",
                         "buildNumber"});
    auto headless = doc.find("headless");
    // Leaving the object out is no error. Headless runs then keep their zero timings and do not
    // inherit the window's.
    if (headless == doc.end()) return settings;
    if (!headless->is_object()) {
        Logger::Error(fileName + ": 'headless' must be an object of advert timings; the defaults are kept");
        return settings;
    }
    EntryReader headlessReader(*headless, fileName, "headless.");
    ReadTimings(headlessReader, settings.headless);
    headlessReader.RejectOthers({"advertSeconds", "rewardedLoadSeconds", "interstitialCooldownSeconds"});
    return settings;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) {
        Logger::Warning(file.string() + ": no service settings; using the defaults");
        return {};
    }
    // An exception from reading the file or from Parse discards the whole result, so the caller
    // gets plain defaults and not half-read settings.
    try {
        return Parse(engine::DataLoader::ParseFile(file), file.string());
    } catch (const std::exception& e) {
        Logger::Error(std::string(e.what()) + "; the service layer uses its default settings");
        return {};
    }
}

}  // namespace Quillo
