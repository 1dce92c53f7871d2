// Application facilities: system language, identity, opening URLs, quit, frame rate, run mode.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The device languages an engine reports, named as the game's language table names them.
enum class Language {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown
};

// "German", "ChineseTraditional", ...
const char* LanguageName(Language language);

// Launches a URL that already passed the scheme check; returns whether it was handed over.
using UrlOpener = std::function<bool(const std::string& url)>;

// Process-wide, main thread only. Everything settable starts at its default and ResetDefaults()
// returns there (tests call it between cases).
class Application {
public:
    static constexpr const char* DEFAULT_PACKAGE_IDENTIFIER = "com.quillo.drizzle";
    static constexpr int DEFAULT_TARGET_FRAME_RATE = 60;

    // From the process locale: the first non-empty of LC_ALL, LC_MESSAGES, LANG; read on each call.
    static Language SystemLanguage();
    // Fixes SystemLanguage() regardless of the environment; nullopt returns to the locale.
    static void SetSystemLanguageOverride(std::optional<Language> language);
    // "de_DE.UTF-8" -> German; "C", "POSIX" and "" -> English; an unknown code -> Unknown.
    static Language LanguageFromLocale(std::string_view locale);

    static std::string PackageIdentifier();
    static void SetPackageIdentifier(std::string identifier);
    // The build version, DRIZZLE_VERSION unless set.
    static std::string Version();
    static void SetVersion(std::string version);

    // Opens url when its scheme is https, http, market or mailto (any case) and it holds no
    // control characters or spaces; otherwise logs an error and returns false. The launch goes to
    // the opener: a set one (the window platform's, set by the main loop), else headless none, only
    // logged; without either it fails.
    static bool OpenURL(std::string_view url);
    static bool IsUrlAllowed(std::string_view url);
    // nullptr restores the default opener.
    static void SetUrlOpener(UrlOpener opener);

    static void Quit();
    static bool IsQuitRequested();

    // Frames per second the main loop aims for; 0 or less means as fast as it can.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static bool IsHeadless();
    static void SetHeadless(bool headless);

    static void ResetDefaults();
};

}  // namespace engine
