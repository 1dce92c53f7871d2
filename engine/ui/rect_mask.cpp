/*
 * Adds a RectTransform on waking if the object has none.
 */
#include "engine/ui/rect_mask.h"

#include "engine/ui/rect_transform.h"

namespace engine {

void RectMask::Awake() {
    if (!GetComponent<RectTransform>()) GetSceneObject().AddComponent<RectTransform>();
}

}  // namespace engine
