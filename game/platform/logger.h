// The service layer's logger: tagged lines into the engine log.
#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace Quillo {

class Logger {
public:
    static constexpr std::string_view TAG = "[Quillo]";

    // Info and Important lines are written only while this is on (the boot turns it on);
    // warnings and errors are always written, so a fault is never hidden.
    static inline bool EnableLog = false;

    // `context`, when given, names the object the line is about.
    static void Info(std::string_view message, std::string_view tag = TAG,
                     const engine::Component* context = nullptr);
    static void Warning(std::string_view message, std::string_view tag = TAG,
                        const engine::Component* context = nullptr);
    static void Error(std::string_view message, std::string_view tag = TAG,
                      const engine::Component* context = nullptr);
    static void Important(std::string_view message, std::string_view tag = TAG,
                          const engine::Component* context = nullptr);
};

}  // namespace Quillo
