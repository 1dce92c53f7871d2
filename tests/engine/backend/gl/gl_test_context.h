// A GL ES 3.0 context without any window (EGL on Mesa's surfaceless platform), so renderer tests
// run where no display is.
#pragma once

#include <string>

namespace engine::testing {

class GlTestContext {
public:
    // Makes the process's context current; false with `why` when the machine offers none (the
    // tests then skip). The context lives until the process ends: destroying an llvmpipe
    // context drops memory of its shader compiler that LeakSanitizer would report as ours.
    [[nodiscard]] static bool MakeCurrent(std::string& why);
};

}  // namespace engine::testing
