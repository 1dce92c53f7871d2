// The build the settings screen shows as "v{buildVersion}({buildNumber})".
#pragma once

#include <string>

namespace Quillo {

struct GameInfo {
    std::string buildVersion;
    std::string buildNumber;
};

}  // namespace Quillo
