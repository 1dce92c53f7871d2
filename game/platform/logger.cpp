/*
 * Passes tagged lines to the engine log, with one shared helper behind the four levels. The switch
 * is tested before the helper runs, so a silenced line costs no path lookup or string building.
 */
#include "game/platform/logger.h"

#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"

namespace Quillo {

namespace {

// With a context, the path of its scene object is added in brackets after the message; without
// one, the message goes through uncopied.
void Write(engine::LogLevel level, std::string_view message, std::string_view tag,
           const engine::Component* context) {
    if (!context) {
        engine::Log::Write(level, message, tag);
        return;
    }
    std::string line(message);
    line += " (" + context->GetSceneObject().Path() + ")";
    engine::Log::Write(level, line, tag);
}

}  // namespace

void Logger::Info(std::string_view message, std::string_view tag, const engine::Component* context) {
    if (EnableLog) Write(engine::LogLevel::Info, message, tag, context);
}

void Logger::Warning(std::string_view message, std::string_view tag, const engine::Component* context) {
    Write(engine::LogLevel::Warning, message, tag, context);
}

void Logger::Error(std::string_view message, std::string_view tag, const engine::Component* context) {
    Write(engine::LogLevel::Error, message, tag, context);
}

void Logger::Important(std::string_view message, std::string_view tag, const engine::Component* context) {
    if (EnableLog) Write(engine::LogLevel::Important, message, tag, context);
}

}  // namespace Quillo
