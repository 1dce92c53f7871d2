// The `service` trace event every facade and tracking call writes.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace Quillo {

// {"ev": "service", "call": "GameApplication.NextLevel", <arguments and result>}.
void TraceServiceCall(std::string_view call, const nlohmann::json& fields = nlohmann::json::object());

}  // namespace Quillo
