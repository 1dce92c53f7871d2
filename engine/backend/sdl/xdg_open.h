// How a desktop opens a link: the desktop's own opener, handed the link as a single argument.
#pragma once

#include <string>

namespace engine {

// Starts xdg-open with `url` as its one argument, without a shell, so nothing in the link is
// interpreted; the child is reaped in the background. False, with an error logged, when it cannot
// be started. Callers check the link first (Application::OpenURL allows only some schemes).
bool OpenWithXdgOpen(const std::string& url);

}  // namespace engine
