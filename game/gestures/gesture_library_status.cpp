/*
 * Compares the gesture library with what the label last showed and builds a new line only on a
 * difference.
 */
#include "game/gestures/gesture_library_status.h"

#include <string>

void GestureLibraryStatus::Update() {
    if (!generator || !label || !generator->IsReady()) return;
    const size_t examples = generator->Recognizer().Library().size();
    const bool changed = generator->HasChanged();
    // The initial SIZE_MAX matches no real count, so the first ready pass writes the line.
    if (examples == shownExamples && changed == shownChanged) return;
    shownExamples = examples;
    shownChanged = changed;
    // Latched, so "(saved)" appears only after unsaved changes have been seen.
    everChanged |= changed;
    const size_t gestures = generator->Recognizer().EnumerateGestures().size();
    std::string text = std::to_string(gestures) + (gestures == 1 ? " gesture, " : " gestures, ") +
                       std::to_string(examples) + (examples == 1 ? " example" : " examples");
    if (changed) {
        text += " <color=#FFB050>(not saved)</color>";
    } else if (everChanged) {
        text += " (saved)";
    }
    label->SetText(text);
}
