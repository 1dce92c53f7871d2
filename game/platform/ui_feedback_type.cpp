/*
 * Takes a haptic kind's name from the table in the header.
 */
#include "game/platform/ui_feedback_type.h"

namespace Quillo {

const char* UIFeedbackTypeName(UIFeedbackType type) {
    return engine::NameIn(UI_FEEDBACK_TYPE_NAMES, type, "Unknown");
}

}  // namespace Quillo
