#include "game/platform/ui_feedback_type.h"

namespace Quillo {

const char* UIFeedbackTypeName(UIFeedbackType type) {
    switch (type) {
        case UIFeedbackType::Selection:
            return "Selection";
        case UIFeedbackType::ImpactLight:
            return "ImpactLight";
        case UIFeedbackType::ImpactMedium:
            return "ImpactMedium";
        case UIFeedbackType::ImpactHeavy:
            return "ImpactHeavy";
        case UIFeedbackType::Success:
            return "Success";
        case UIFeedbackType::Warning:
            return "Warning";
        case UIFeedbackType::Error:
            return "Error";
    }
    return "Unknown";
}

}  // namespace Quillo
