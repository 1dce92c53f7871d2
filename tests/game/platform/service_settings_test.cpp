/*
 * Checks how the service layer's settings are read from JSON, both from a parsed value and from a
 * file. A full document shows that each entry reaches its field, then documents with one bad entry
 * show that the error names the entry and the default stays in place. A file that is not valid
 * JSON gives the default settings and a log line instead of a failure.
 */
#include "game/platform/service_settings.h"

#include "game_test_support.h"

namespace game_test {
namespace {

using Quillo::ServiceSettings;

class ServiceSettingsTest : public GameTest {};

TEST_F(ServiceSettingsTest, ReadsEveryEntry) {
    auto settings = ServiceSettings::Parse(nlohmann::json::parse(R"({
        "levelList": false, "levels": ["A", "B"], "adverts": "none", "advertSeconds": 5,
        "rewardedLoadSeconds": 1, "interstitialCooldownSeconds": 60,
        "headless": {"advertSeconds": 0.5}, "debugMode": true, "debugCode": "XYZ",
        "configFile": "settings/other.json", "buildNumber": "7"})"),
                                           "service.json");
    EXPECT_FALSE(settings.levelList);
    EXPECT_EQ(settings.levels, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(settings.adverts, Quillo::AdvertMode::NONE);
    EXPECT_FLOAT_EQ(settings.Timings(false).advertSeconds, 5.0f);
    EXPECT_FLOAT_EQ(settings.Timings(false).interstitialCooldownSeconds, 60.0f);
    // Timings(true) picks the headless set, where the nested block gives 0.5 in place of the 5
    // seconds above.
    EXPECT_FLOAT_EQ(settings.Timings(true).advertSeconds, 0.5f);
    // The headless set does not inherit from the top level: rewardedLoadSeconds is 1 there, yet
    // headless leaves it out and gets 0.
    EXPECT_FLOAT_EQ(settings.Timings(true).rewardedLoadSeconds, 0.0f);
    EXPECT_TRUE(settings.debugMode);
    EXPECT_EQ(settings.debugCode, "XYZ");
    EXPECT_EQ(settings.configFile, "settings/other.json");
    EXPECT_EQ(settings.buildNumber, "7");
}

TEST_F(ServiceSettingsTest, BadEntriesAreNamedAndKeepTheirDefaults) {
    struct Case {
        const char* json;
        const char* reported;
    };
    // Each message starts with the source name handed to Parse and quotes the entry or value at
    // fault. One bad name spoils a whole list: for ["A", 3] the levels go back to the default and
    // "A" is not kept. Names are matched by exact case, so "debugcode" is unknown and does not set
    // debugCode.
    const Case cases[] = {
        {R"({"levelList": "yes"})", "service.json: 'levelList' must be true or false, got \"yes\""},
        {R"({"levels": ["A", 3]})", "service.json: 'levels' must hold only names, got 3"},
        {R"({"adverts": "many"})", "service.json: 'adverts' must be \"test\" or \"none\", got \"many\""},
        {R"({"advertSeconds": -1})", "service.json: 'advertSeconds' must not be negative, got -1"},
        {R"({"headless": {"advertSecs": 1}})", "service.json: 'headless.advertSecs' is not a setting"},
        {R"({"debugcode": "X"})", "service.json: 'debugcode' is not a setting of the service layer"},
    };
    // Comparing with a default object instead of literals keeps the test valid when a default
    // changes.
    const ServiceSettings defaults;
    for (const Case& c : cases) {
        log.lines.clear();
        auto settings = ServiceSettings::Parse(nlohmann::json::parse(c.json), "service.json");
        EXPECT_TRUE(Logged(engine::LogLevel::Error, c.reported)) << c.json;
        EXPECT_EQ(settings.levelList, defaults.levelList);
        EXPECT_EQ(settings.levels, defaults.levels);
        EXPECT_EQ(settings.adverts, defaults.adverts);
        EXPECT_FLOAT_EQ(settings.window.advertSeconds, defaults.window.advertSeconds);
        EXPECT_EQ(settings.debugCode, defaults.debugCode);
    }
}

TEST_F(ServiceSettingsTest, UnreadableFileGivesTheDefaults) {
    std::filesystem::path file = data.path / "service.json";
    // The unnamed stream closes at the end of this statement, so the cut-off text is on disk
    // before Load reads it.
    std::ofstream(file) << "{ \"levels\": [";
    auto settings = ServiceSettings::Load(file);
    EXPECT_TRUE(settings.levelList);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "the service layer uses its default settings"));
}

}  // namespace
}  // namespace game_test
