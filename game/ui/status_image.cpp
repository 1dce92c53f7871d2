/*
 * Sets both objects on every call, so they stay opposite; either may be absent.
 */
#include "game/ui/status_image.h"

void StatusImage::OnSetActive(bool isActive) {
    if (engine::SceneObject* active = objActive.Get()) active->SetActive(isActive);
    if (engine::SceneObject* inactive = objInActive.Get()) inactive->SetActive(!isActive);
}
