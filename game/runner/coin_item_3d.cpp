/*
 * The first contact sets isCollect, so further contacts during the 0.1 seconds before destruction
 * raise nothing.
 */
#include "game/runner/coin_item_3d.h"

#include "engine/core/scene_object.h"

namespace Drizzle {

void CoinItem3D::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
    if (isCollect) return;
    isCollect = true;
    if (InGameCoinEvent) InGameCoinEvent->Raise(COIN_VALUE);
    if (objEffect) {
        objEffect->SetActive(true);
        // Moved to the coin's parent, or it would be destroyed with the coin.
        objEffect->GetTransform().SetParent(GetTransform().Parent(), true);
    }
    if (objDisplay) objDisplay->SetActive(false);
    engine::SceneObject::Destroy(&GetSceneObject(), 0.1f);
}

}  // namespace Drizzle
