// Settings of our offline service layer, read from assets/settings/service.json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Quillo {

// "test": placards stand in for adverts; "none": interstitials close at once and no rewarded
// video is ever ready.
enum class AdvertMode { TEST, NONE };

struct AdvertTimings {
    float advertSeconds = 3.0f;        // countdown of a placard
    float rewardedLoadSeconds = 2.0f;  // until a rewarded video is ready (again)
    float interstitialCooldownSeconds =
        30.0f;  // an interstitial asked for sooner after the last advert is skipped
};

struct ServiceSettings {
    static constexpr const char* FILE = "settings/service.json";

    bool levelList = true;            // false: GetLevelList() gives none
    std::vector<std::string> levels;  // the level order; empty: every level of the level collection
    AdvertMode adverts = AdvertMode::TEST;
    AdvertTimings window;                      // runs with a window
    AdvertTimings headless{0.0f, 0.0f, 0.0f};  // headless runs
    bool debugMode = false;
    std::string debugCode = "DRIZZLE";                     // the word keyed in Morse on the settings screen
    std::string configFile = "settings/game_config.json";  // under the assets folder
    std::string buildNumber = "1";

    const AdvertTimings& Timings(bool headlessRun) const { return headlessRun ? headless : window; }

    // A missing file gives the defaults. An entry of the wrong kind, or one we do not know, is
    // logged as an error naming the file and the key and keeps its default; a file that is not
    // JSON is logged and gives the defaults.
    static ServiceSettings Load(const std::filesystem::path& file);
    static ServiceSettings Parse(const nlohmann::json& doc, const std::string& fileName);
};

}  // namespace Quillo
