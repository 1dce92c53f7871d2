/*
 * Answers the platform operations on a machine without device services by recording them. A share,
 * a toast or a review request leaves a trace event and then an info line; a haptic leaves only the
 * event. The country code is the one real query, worked out from the environment.
 */
#include "game/platform/game_application_desktop.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/trace.h"
#include "game/platform/logger.h"

namespace Quillo {

namespace {

// The first variable that is set and not empty wins, in the order of the list, so LC_ALL=C hides a
// region given in LANG.
const char* FirstLocaleVariable() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

}  // namespace

// The chooser text is dropped: it reaches neither the trace nor the log.
void GameApplicationDesktop::ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                                           const std::string& url, const std::string& subject,
                                           const std::string& mimeType, bool chooser, const std::string&) {
    engine::Trace::Emit("share", {{"subject", subject},
                                  {"body", body},
                                  {"url", url},
                                  {"files", filePaths},
                                  {"mimeType", mimeType},
                                  {"chooser", chooser}});
    Logger::Info("Sharing is not offered on this platform: " + subject);
}

void GameApplicationDesktop::GenerateHapticFeedback(UIFeedbackType type) {
    if (engine::Trace::Enabled()) engine::Trace::Emit("haptic", {{"type", UIFeedbackTypeName(type)}});
}

std::string GameApplicationDesktop::GetCountryCode() {
    std::string_view locale = FirstLocaleVariable();
    size_t underscore = locale.find('_');
    // Two characters must follow the underscore: "de_DE.UTF-8" has it at 2, and 2 + 3 fits in 11,
    // so "DE" is cut out; "C" and "de_D" give "US".
    if (underscore == std::string_view::npos || underscore + 3 > locale.size()) return "US";
    return std::string(locale.substr(underscore + 1, 2));
}

void GameApplicationDesktop::ShowToast(const std::string& message) {
    engine::Trace::Emit("toast", {{"msg", message}});
    Logger::Info("Toast: " + message);
}

void GameApplicationDesktop::ShowReview() {
    engine::Trace::Emit("review", nlohmann::json::object());
    Logger::Info("Store review requested");
}

}  // namespace Quillo
