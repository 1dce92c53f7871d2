// Fades, disables or makes click-through a whole subtree of canvas elements at once.
#pragma once

#include "engine/core/component.h"

namespace engine {

// Groups on an object and its ancestors combine: alphas multiply, and any group that is not
// interactable (or does not block raycasts) turns that off for everything below it. A group
// with `ignoreParentGroups` stops the walk at itself. Disabled groups count for nothing.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // Buttons, toggles, scroll views and input fields below take no input when false.
    bool interactable = true;
    // Graphics below are invisible to pointer hits when false; events fall through to what lies under.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static float AlphaOf(const SceneObject& object);
    static bool AllowsInteraction(const SceneObject& object);
    static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace engine
