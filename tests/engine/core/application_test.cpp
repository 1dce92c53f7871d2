/*
 * Checks the process-wide settings of `Application`: the language derived from locale names and
 * variables, the filter in front of the link opener, and the defaults. These settings and the
 * environment outlive a single test, so the fixture resets them before and after each one and puts
 * the locale variables back. The link tests observe a call from three sides: its return value,
 * what a recording opener received, and the captured log lines.
 */
#include "engine/core/application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "log_capture.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
    // Values are copied into strings because a later setenv or unsetenv may invalidate the pointer
    // getenv returned.
    void SetUp() override {
        Application::ResetDefaults();
        for (const char* name : LOCALE_VARIABLES) {
            const char* value = std::getenv(name);
            // nullopt marks a variable that was not set at all, which TearDown must tell apart
            // from one set to an empty string.
            savedLocale.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        // Entries pair up by index: SetUp pushed one for each name in this same order.
        for (std::size_t i = 0; i < std::size(LOCALE_VARIABLES); ++i)
            SetVariable(LOCALE_VARIABLES[i], savedLocale[i]);
        Application::ResetDefaults();
    }

    static void SetVariable(const char* name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

    static constexpr const char* LOCALE_VARIABLES[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> savedLocale;
    LogCapture log;
};

TEST_F(ApplicationTest, MapsLocaleNamesToLanguages) {
    struct Case {
        const char* locale;
        Language language;
    };
    // Both `_` and `-` separate the region, and a codeset or modifier such as `.UTF-8` or `@euro`
    // does not change the result. Chinese depends on the region or script: `zh_SG` is simplified,
    // `zh_HK` traditional, and bare `zh` stays plain Chinese. An empty name, `C` and `POSIX` mean
    // English, while an unrecognised name gives Unknown rather than English.
    const Case cases[] = {
        {"de_DE.UTF-8", Language::German},
        {"de-AT", Language::German},
        {"ar_EG.UTF-8", Language::Arabic},
        {"zh_CN.UTF-8", Language::ChineseSimplified},
        {"zh_SG", Language::ChineseSimplified},
        {"zh_TW.UTF-8", Language::ChineseTraditional},
        {"zh_HK.Big5-HKSCS", Language::ChineseTraditional},
        {"zh_Hant_TW", Language::ChineseTraditional},
        {"zh", Language::Chinese},
        {"fr_CA.UTF-8", Language::French},
        {"ja_JP.eucJP", Language::Japanese},
        {"ko_KR.UTF-8", Language::Korean},
        {"pt_BR.UTF-8", Language::Portuguese},
        {"ru_RU.KOI8-R", Language::Russian},
        {"es_ES@euro", Language::Spanish},
        {"vi_VN", Language::Vietnamese},
        {"it_IT.UTF-8", Language::Italian},
        {"nb_NO.UTF-8", Language::Norwegian},
        {"sr_RS@latin", Language::SerboCroatian},
        {"iw_IL", Language::Hebrew},
        {"en_GB.UTF-8", Language::English},
        {"C", Language::English},
        {"C.UTF-8", Language::English},
        {"POSIX", Language::English},
        {"", Language::English},
        {"xx_YY.UTF-8", Language::Unknown},
        {"klingon", Language::Unknown},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language)
            << '"' << c.locale << "\" gave " << LanguageName(Application::LanguageFromLocale(c.locale));
    }
    EXPECT_STREQ(LanguageName(Language::ChineseTraditional), "ChineseTraditional");
    EXPECT_STREQ(LanguageName(Language::German), "German");
    EXPECT_STREQ(LanguageName(Language::Unknown), "Unknown");
}

TEST_F(ApplicationTest, SystemLanguageFollowsLocaleVariablePrecedence) {
    setenv("LC_ALL", "", 1);  // empty counts as unset
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(Application::SystemLanguage(), Language::French);
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Application::SystemLanguage(), Language::Japanese);
    // With the two stronger variables gone, LANG decides; it was set to German from the start but
    // outranked until now.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Application::SystemLanguage(), Language::German);
    unsetenv("LANG");
    EXPECT_EQ(Application::SystemLanguage(), Language::English);

    // No locale variable is set at this point, so Vietnamese can come only from the override;
    // clearing it brings back the English fallback.
    Application::SetSystemLanguageOverride(Language::Vietnamese);
    EXPECT_EQ(Application::SystemLanguage(), Language::Vietnamese);
    Application::SetSystemLanguageOverride(std::nullopt);
    EXPECT_EQ(Application::SystemLanguage(), Language::English);
}

TEST_F(ApplicationTest, OpensOnlyAllowedSchemesThroughTheOpener) {
    std::vector<std::string> opened;
    // The lambda holds `opened` by reference, so it must not be called once this test body has
    // ended.
    Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://discord.example.com/drizzle", true},
        {"HTTP://example.com/a?b=c", true},
        {"market://details?id=com.quillo.drizzle", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"ftp://example.com", false},
        {"https:", false},
        {"", false},
        {"discord.example.com/drizzle", false},
        {"-https://x", false},
        {" https://x", false},
        {"https://a b", false},
        {"https://x\n[error] forged", false},
        {std::string("https://x\0y", 11), false},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        // `opened` keeps growing over the cases, so each one compares with the count just before
        // its own call.
        std::size_t before = opened.size();
        EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
        EXPECT_EQ(Application::IsUrlAllowed(c.url), c.allowed) << c.url;
        // One line for the two calls together: OpenURL logs its outcome and IsUrlAllowed adds
        // nothing. ASSERT also guards the `lines[0]` reads below.
        ASSERT_EQ(log.lines.size(), 1u) << c.url;
        if (c.allowed) {
            ASSERT_EQ(opened.size(), before + 1) << c.url;
            EXPECT_EQ(opened.back(), c.url);
            EXPECT_EQ(log.lines[0].level, LogLevel::Info);
        } else {
            EXPECT_EQ(opened.size(), before) << c.url;
            EXPECT_EQ(log.lines[0].level, LogLevel::Error);
            // The case with `\n[error] forged` needs this: a raw line break in the message would
            // let a link start a log line of its own.
            EXPECT_EQ(log.lines[0].message.find('\n'), std::string::npos);
        }
    }
    // An allowed link still fails when the opener reports failure.
    Application::SetUrlOpener([](const std::string&) { return false; });
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
}

TEST_F(ApplicationTest, HeadlessWithoutOpenerOnlyLogs) {
    Application::SetHeadless(true);
    // Success here means the link was accepted and logged, not that anything was launched.
    EXPECT_TRUE(Application::OpenURL("https://example.com"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].message.find("not launched"), std::string::npos);
}

TEST_F(ApplicationTest, WithoutOpenerOrHeadlessNothingOpens) {
    // Core starts no process itself: the window platform's opener is what launches a link.
    EXPECT_FALSE(Application::OpenURL("https://example.com"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
}

TEST_F(ApplicationTest, SettingsStartAtDefaultsAndReset) {
    EXPECT_EQ(Application::PackageIdentifier(), "com.quillo.drizzle");
    EXPECT_EQ(Application::Version(), DRIZZLE_VERSION);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_FALSE(Application::IsQuitRequested());
    EXPECT_FALSE(Application::IsHeadless());

    // Each new value differs from its default, so a setter that did nothing would fail the reads
    // below.
    Application::SetPackageIdentifier("com.example.other");
    Application::SetVersion("9.9.9");
    Application::SetTargetFrameRate(30);
    Application::SetHeadless(true);
    // Quit only raises a flag to be polled; execution carries on with the next line.
    Application::Quit();
    EXPECT_EQ(Application::PackageIdentifier(), "com.example.other");
    EXPECT_EQ(Application::Version(), "9.9.9");
    EXPECT_EQ(Application::TargetFrameRate(), 30);
    EXPECT_TRUE(Application::IsHeadless());
    EXPECT_TRUE(Application::IsQuitRequested());

    Application::ResetDefaults();
    EXPECT_EQ(Application::PackageIdentifier(), "com.quillo.drizzle");
    EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace engine
