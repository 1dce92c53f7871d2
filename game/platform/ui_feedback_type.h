// Haptic kinds of the service layer, played through GameSystem.TriggerHaptic.
#pragma once

#include <cstdint>

namespace Quillo {

enum class UIFeedbackType : int32_t {
    Selection = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
};

// "ImpactLight", ...; "Unknown" for a value outside the list.
const char* UIFeedbackTypeName(UIFeedbackType type);

}  // namespace Quillo
