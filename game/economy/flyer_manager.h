// Spawns the reward icons that fly from where something was earned into its HUD counter, and
// recycles them through a pool.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/ui/rect_transform.h"
#include "game/core/singletons.h"
#include "game/economy/auto_fly_item.h"
#include "game/economy/item_type.h"
#include "game/level/scene_object_pool.h"

// The flight is only a picture: callers credit money or water themselves when they spawn. Points
// are viewport points in (0..1); flyers move in canvas positions (from the canvas centre).
// The amount is split over min(count, amount) flyers, one spawned per frame, the last carrying
// the remainder (7 over 5: 1, 1, 1, 1, 3). HUDIconsTransform is indexed by ITEM_TYPE; the HUD
// hands its icons over when it loads.
class FlyerManager : public SingletonComponent<FlyerManager> {
public:
    static constexpr int POOL_SIZE = 8;

    int totalFlyer = 5;
    engine::Ref<engine::RectTransform> canvasRect;
    std::shared_ptr<engine::Template> flyItemTemplate;
    std::vector<engine::Ref<engine::RectTransform>> HUDIconsTransform;

    engine::Vec2 ViewportToCanvasPosition(engine::Vec2 viewportPoint) const;
    // Where a canvas element is, as a viewport point of canvasRect (whatever the canvas's mode).
    engine::Vec2 ElementToViewportPoint(const engine::Transform& element) const;
    // To the HUD icon of `iconPack` (index 0 for −1); a numOfFlyers of −1 means totalFlyer.
    void SpawnAt(engine::Vec2 viewportPos, int totalCash, ITEM_TYPE iconPack, int numOfFlyers);
    // Between two viewport points, with the caller's arrival callback (which must hand the item
    // back with ReturnPoolObject) and the receive sound.
    void SpawnAt(engine::Vec2 viewportStartPos, engine::Vec2 viewportDestPos, int totalCash,
                 ITEM_TYPE iconPack, int flyerCount, AutoFlyItem::Callback callback);
    void ReturnPoolObject(engine::SceneObject* object);

    SceneObjectPool* Pool() const { return pool.get(); }

protected:
    void AwakeSingleton() override;

private:
    engine::Routine SpawnRoutine(engine::Vec2 start, engine::Vec2 destination, int amount, ITEM_TYPE iconPack,
                                 int count, AutoFlyItem::Callback callback);
    engine::Vec2 IconPosition(ITEM_TYPE iconPack) const;

    std::unique_ptr<SceneObjectPool> pool;
};
