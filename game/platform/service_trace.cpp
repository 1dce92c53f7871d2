/*
 * Merges the call's name and fields into one trace line.
 */
#include "game/platform/service_trace.h"

#include <string>

#include "engine/core/trace.h"

namespace Quillo {

void TraceServiceCall(std::string_view call, const nlohmann::json& fields) {
    if (!engine::Trace::Enabled()) return;
    nlohmann::json line = {{"call", std::string(call)}};
    // Copied after the name, so a field called "call" would replace it.
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    engine::Trace::Emit("service", line);
}

}  // namespace Quillo
