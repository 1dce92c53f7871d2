#include "engine/ui/canvas_group.h"

#include <algorithm>

namespace engine {

namespace {
// Calls `visit` for every enabled group from `object` up, nearest first, until one ignores its
// parents or `visit` returns false.
template <class F>
void WalkGroups(const SceneObject& object, F&& visit) {
    bool stop = false;
    for (const Transform* t = &object.GetTransform(); t && !stop; t = t->Parent()) {
        t->GetSceneObject().ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
            if (stop || !group.Enabled()) return;
            stop = !visit(group) || group.ignoreParentGroups;
        });
    }
}
}  // namespace

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& g) {
        alpha *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
