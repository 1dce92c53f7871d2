// Identity and change counter of GPU-facing data, so a backend uploads only what changed.
#pragma once

#include <cstdint>

namespace engine {

// A copy is a new resource: it gets its own id and starts again at version 1.
class ChangeStamp {
public:
    ChangeStamp();
    ChangeStamp(const ChangeStamp&);
    ChangeStamp& operator=(const ChangeStamp&);

    [[nodiscard]] uint64_t Id() const noexcept { return id; }
    [[nodiscard]] uint64_t Version() const noexcept { return version; }
    void Touch() noexcept { ++version; }

private:
    uint64_t id;
    uint64_t version = 1;
};

}  // namespace engine
