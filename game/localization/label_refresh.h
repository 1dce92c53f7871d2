// The text refresh the self-localizing text components share.
#pragma once

#include <string>

#include "engine/core/object.h"

namespace engine {
class Component;
class Label;
}  // namespace engine

class LabelRefresh {
public:
    // A missing `label` is reported ("Missing update text for object: ...") and taken from the
    // owner's object; an empty or white-space text leaves the label as it is.
    static void WriteText(engine::Component& owner, engine::Ref<engine::Label>& label, std::string text,
                          bool upperCase);
};
