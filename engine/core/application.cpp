/*
 * Keeps the process-wide application settings in one static object, which the setters write and
 * the getters read without locking. A language query takes the override first, then the
 * environment's locale, which is cut down to a language code and looked up in a table. A URL must
 * pass a character and scheme check before it reaches the installed opener; with no opener, a
 * headless run only logs it and any other run fails. Quitting is just a flag here, which the code
 * driving the frames has to poll.
 */
#include "engine/core/application.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text_utils.h"

#ifndef DRIZZLE_VERSION
// Used when the build does not define a version of its own.
#define DRIZZLE_VERSION "0.0.0"
#endif

namespace engine {
namespace {

// Indexed by the numeric Language value, so the order must match the enum. The assert below
// catches a missing or extra name, but not two swapped ones.
constexpr const char* LANGUAGE_NAMES[] = {"Afrikaans",
                                          "Arabic",
                                          "Basque",
                                          "Belarusian",
                                          "Bulgarian",
                                          "Catalan",
                                          "Chinese",
                                          "ChineseSimplified",
                                          "ChineseTraditional",
                                          "Czech",
                                          "Danish",
                                          "Dutch",
                                          "English",
                                          "Estonian",
                                          "Faroese",
                                          "Finnish",
                                          "French",
                                          "German",
                                          "Greek",
                                          "Hebrew",
                                          "Hindi",
                                          "Hungarian",
                                          "Icelandic",
                                          "Indonesian",
                                          "Italian",
                                          "Japanese",
                                          "Korean",
                                          "Latvian",
                                          "Lithuanian",
                                          "Norwegian",
                                          "Polish",
                                          "Portuguese",
                                          "Romanian",
                                          "Russian",
                                          "SerboCroatian",
                                          "Slovak",
                                          "Slovenian",
                                          "Spanish",
                                          "Swedish",
                                          "Thai",
                                          "Turkish",
                                          "Ukrainian",
                                          "Vietnamese",
                                          "Unknown"};
// Unknown is the last enumerator, so its value plus one is the number of names needed.
static_assert(std::size(LANGUAGE_NAMES) == static_cast<std::size_t>(Language::Unknown) + 1);

struct LanguageCode {
    std::string_view code;  // ISO 639-1, plus the retired codes glibc still accepts
    Language language;
};

// Codes must be lower case, since the locale's code is lowered before the comparison. Several
// codes may share a language: nb, nn and no all give Norwegian. Chinese has no entry because
// LanguageFromLocale handles zh before it searches here.
constexpr LanguageCode LANGUAGE_CODES[] = {
    {"af", Language::Afrikaans},     {"ar", Language::Arabic},        {"eu", Language::Basque},
    {"be", Language::Belarusian},    {"bg", Language::Bulgarian},     {"ca", Language::Catalan},
    {"cs", Language::Czech},         {"da", Language::Danish},        {"nl", Language::Dutch},
    {"en", Language::English},       {"et", Language::Estonian},      {"fo", Language::Faroese},
    {"fi", Language::Finnish},       {"fr", Language::French},        {"de", Language::German},
    {"el", Language::Greek},         {"he", Language::Hebrew},        {"iw", Language::Hebrew},
    {"hi", Language::Hindi},         {"hu", Language::Hungarian},     {"is", Language::Icelandic},
    {"id", Language::Indonesian},    {"in", Language::Indonesian},    {"it", Language::Italian},
    {"ja", Language::Japanese},      {"ko", Language::Korean},        {"lv", Language::Latvian},
    {"lt", Language::Lithuanian},    {"nb", Language::Norwegian},     {"nn", Language::Norwegian},
    {"no", Language::Norwegian},     {"pl", Language::Polish},        {"pt", Language::Portuguese},
    {"ro", Language::Romanian},      {"ru", Language::Russian},       {"sr", Language::SerboCroatian},
    {"hr", Language::SerboCroatian}, {"bs", Language::SerboCroatian}, {"sh", Language::SerboCroatian},
    {"sk", Language::Slovak},        {"sl", Language::Slovenian},     {"es", Language::Spanish},
    {"sv", Language::Swedish},       {"th", Language::Thai},          {"tr", Language::Turkish},
    {"uk", Language::Ukrainian},     {"vi", Language::Vietnamese},
};

// Compared with a scheme already in lower case and without its colon, so new entries must be
// written the same way.
constexpr std::array<std::string_view, 4> ALLOWED_SCHEMES = {"https", "http", "market", "mailto"};

// The initializers here are the defaults that ResetDefaults() restores, so a new setting needs its
// default in this place.
struct ApplicationState {
    std::optional<Language> languageOverride;
    std::string packageIdentifier = Application::DEFAULT_PACKAGE_IDENTIFIER;
    std::string version = DRIZZLE_VERSION;
    UrlOpener opener;
    bool quitRequested = false;
    int targetFrameRate = Application::DEFAULT_TARGET_FRAME_RATE;
    bool headless = false;
};

// Built on first use, so a call from another file's static initializer still finds it constructed.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

// Chinese is split by script; the territory stands in for it in POSIX locale names.
Language ChineseVariant(std::string_view rest) {
    std::string lower = ToLowerAscii(rest);
    // Matching a prefix is enough because more subtags may follow: zh-Hant-HK arrives here as
    // "Hant-HK" and matches hant. A script that is given comes first in the text, so "Hans-HK" is
    // simplified in spite of its territory.
    for (std::string_view traditional : {"hant", "tw", "hk", "mo"}) {
        if (lower.starts_with(traditional)) return Language::ChineseTraditional;
    }
    for (std::string_view simplified : {"hans", "cn", "sg"}) {
        if (lower.starts_with(simplified)) return Language::ChineseSimplified;
    }
    // A bare zh or an unlisted territory leaves the script undecided.
    return Language::Chinese;
}

// RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) before the first ':'.
std::optional<std::string> SchemeOf(std::string_view url) {
    std::size_t colon = url.find(':');
    // "example.com" has no colon and "://x" has nothing before it, so neither has a scheme.
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    // The cast is needed because isalpha is undefined for negative values, which bytes above 0x7F
    // become where char is signed.
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
    for (char c : url.substr(0, colon)) {
        bool ok = std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
        if (!ok) return std::nullopt;
    }
    return ToLowerAscii(url.substr(0, colon));
}

// The lambda takes unsigned char so that UTF-8 bytes from 0x80 up compare as large values and
// pass; as signed chars they would be negative and count as control characters.
bool HasControlOrSpace(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

}  // namespace

const char* LanguageName(Language language) {
    auto index = static_cast<std::size_t>(language);
    // A negative value turns into a huge size_t, so this one comparison covers both ends of the
    // range.
    if (index >= std::size(LANGUAGE_NAMES)) return "Unknown";
    return LANGUAGE_NAMES[index];
}

Language Application::SystemLanguage() {
    const ApplicationState& state = State();
    if (state.languageOverride) return *state.languageOverride;
    // This is the POSIX order of precedence, with an empty variable treated as unset. The first
    // one with a value decides, even when its code turns out to be Unknown.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return LanguageFromLocale(value);
    }
    return Language::English;
}

void Application::SetSystemLanguageOverride(std::optional<Language> language) {
    State().languageOverride = language;
}

Language Application::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; BCP 47 "de-DE" also seen.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Tested after the codeset is cut off, so "C.UTF-8" counts as the C locale too.
    if (locale.empty() || locale == "C" || locale == "POSIX") return Language::English;
    // "pt_BR.UTF-8" is "pt_BR" by now and gives the code "pt" and the rest "BR". Without a
    // separator, split is npos and the code is the whole text.
    std::size_t split = locale.find_first_of("_-");
    std::string code = ToLowerAscii(locale.substr(0, split));
    std::string_view rest = split == std::string_view::npos ? std::string_view{} : locale.substr(split + 1);
    // Only Chinese looks at the rest; for other languages the territory has no effect on the
    // result.
    if (code == "zh") return ChineseVariant(rest);
    for (const LanguageCode& entry : LANGUAGE_CODES) {
        if (entry.code == code) return entry.language;
    }
    return Language::Unknown;
}

std::string Application::PackageIdentifier() {
    return State().packageIdentifier;
}
void Application::SetPackageIdentifier(std::string identifier) {
    State().packageIdentifier = std::move(identifier);
}
std::string Application::Version() {
    return State().version;
}
void Application::SetVersion(std::string version) {
    State().version = std::move(version);
}

bool Application::IsUrlAllowed(std::string_view url) {
    if (HasControlOrSpace(url)) return false;
    std::optional<std::string> scheme = SchemeOf(url);
    // The size test refuses a scheme with nothing after its colon: "https:" has 6 characters,
    // which equals 5 + 1.
    if (!scheme || scheme->size() + 1 == url.size()) return false;
    return std::find(ALLOWED_SCHEMES.begin(), ALLOWED_SCHEMES.end(), *scheme) != ALLOWED_SCHEMES.end();
}

bool Application::OpenURL(std::string_view url) {
    std::string text(url);
    if (!IsUrlAllowed(url)) {
        // Control characters are masked so a refused URL cannot forge lines in the log or the trace.
        std::string shown;
        for (unsigned char c : text) shown += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
        Log::Error("OpenURL refused (scheme not allowed or malformed): \"" + shown + "\"");
        return false;
    }
    const ApplicationState& state = State();
    // An installed opener is used even in a headless run, and its own result is returned.
    if (state.opener) {
        Log::Info("OpenURL: " + text);
        return state.opener(text);
    }
    if (state.headless) {
        Log::Info("OpenURL (headless, not launched): " + text);
        // Reports success, so the caller takes the same path as after a real launch.
        return true;
    }
    Log::Error("OpenURL: nothing here opens links (no window platform): " + text);
    return false;
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}

// Only raises the flag and returns, so the caller's code goes on running. Nothing but
// ResetDefaults() lowers it again.
void Application::Quit() {
    State().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return State().quitRequested;
}

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
// Stored without clamping, so readers must handle zero and negative rates themselves.
void Application::SetTargetFrameRate(int framesPerSecond) {
    State().targetFrameRate = framesPerSecond;
}

bool Application::IsHeadless() {
    return State().headless;
}
void Application::SetHeadless(bool headless) {
    State().headless = headless;
}

// Replaces the whole state, which also drops the URL opener, the language override, the headless
// flag and a pending quit. Whoever needs those must set them again afterwards.
void Application::ResetDefaults() {
    State() = ApplicationState{};
}

}  // namespace engine
