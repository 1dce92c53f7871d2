// A GL ES 3.0 context without any window (EGL on Mesa's surfaceless platform), so renderer tests
// run where no display is.
#pragma once

#include <memory>
#include <string>

namespace engine::testing {

class GlTestContext {
public:
    // Null with `why` when the machine offers no such context (the tests then skip).
    static std::unique_ptr<GlTestContext> Create(std::string& why);
    ~GlTestContext();

private:
    GlTestContext() = default;
    void* display = nullptr;
    void* context = nullptr;
};

}  // namespace engine::testing
