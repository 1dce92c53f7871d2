#include "engine/render/change_stamp.h"

#include <atomic>

namespace engine {

namespace {
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

ChangeStamp::ChangeStamp() : id(NextId()) {
}

ChangeStamp::ChangeStamp(const ChangeStamp&) : id(NextId()) {
}

ChangeStamp& ChangeStamp::operator=(const ChangeStamp&) {
    // Assigning new contents keeps this resource's identity but makes it changed.
    Touch();
    return *this;
}

}  // namespace engine
