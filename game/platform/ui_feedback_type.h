// Haptic kinds of the service layer, played through GameSystem.TriggerHaptic.
#pragma once

#include <cstdint>

#include "engine/core/enum_name.h"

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

inline constexpr engine::EnumName<UIFeedbackType> UI_FEEDBACK_TYPE_NAMES[] = {
    {"Selection", UIFeedbackType::Selection},
    {"ImpactLight", UIFeedbackType::ImpactLight},
    {"ImpactMedium", UIFeedbackType::ImpactMedium},
    {"ImpactHeavy", UIFeedbackType::ImpactHeavy},
    {"Success", UIFeedbackType::Success},
    {"Warning", UIFeedbackType::Warning},
    {"Error", UIFeedbackType::Error}};

// "ImpactLight", ...; "Unknown" for a value outside the list.
const char* UIFeedbackTypeName(UIFeedbackType type);

}  // namespace Quillo
