/*
 * Turns a reward into icons that fly across the canvas. Both SpawnAt overloads convert viewport
 * points to canvas positions and start SpawnRoutine, which takes one flyer per frame from the pool
 * and sends it off with its share of the amount; the arrival callback hands it back through
 * ReturnPoolObject. The pool exists only if a template was set when the manager awoke, and without
 * it a spawn ends before its first flyer.
 */
#include "game/economy/flyer_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "game/audio/sound_system.h"
#include "game/runner/runner_services.h"

void FlyerManager::AwakeSingleton() {
    // The runner's targets and pickups spawn their flyers through this manager.
    Drizzle::RunnerServices::SetFlyerHandler(
        [](engine::Vec2 viewportPos, int totalCash, Drizzle::RewardIcon icon, int numOfFlyers) {
            // The manager is looked up at each call rather than captured, so a reward that arrives
            // when there is none is simply not drawn.
            if (FlyerManager* flyers = Instance())
                flyers->SpawnAt(viewportPos, totalCash, static_cast<ITEM_TYPE>(icon), numOfFlyers);
        });
    if (!flyItemTemplate) {
        engine::Log::Error("FlyerManager on '" + Name() + "': no flyItemTemplate, so no reward flyers");
        return;
    }
    pool = std::make_unique<SceneObjectPool>(flyItemTemplate, POOL_SIZE, &GetTransform());
}

engine::Vec2 FlyerManager::ViewportToCanvasPosition(engine::Vec2 viewportPoint) const {
    engine::Vec2 size;
    if (engine::RectTransform* rect = canvasRect.Get()) size = rect->Size();
    // On a canvas of 1000 by 600 the point (0.5, 0.5) becomes (0, 0) and (1, 0) becomes (500,
    // -300).
    return {viewportPoint.x * size.x - size.x / 2, viewportPoint.y * size.y - size.y / 2};
}

engine::Vec2 FlyerManager::ElementToViewportPoint(const engine::Transform& element) const {
    engine::RectTransform* canvas = canvasRect.Get();
    if (!canvas) return {};
    canvas->Sync();
    const engine::Vec2 size = canvas->Size();
    // The size is a divisor below, so a canvas without extent gives the default point.
    if (size.x <= 0 || size.y <= 0) return {};
    const engine::Vec3 local = canvas->GetTransform().InverseTransformPoint(element.Position());
    // The reverse of ViewportToCanvasPosition, counting from the canvas centre: a local x of 500
    // on a width of 1000 gives 500 / 1000 + 0.5 = 1.
    return {local.x / size.x + 0.5f, local.y / size.y + 0.5f};
}

engine::Vec2 FlyerManager::IconPosition(ITEM_TYPE iconPack) const {
    // A negative kind falls back to the first icon, while one past the end of the list gives the
    // default position.
    const int index = std::max(0, static_cast<int>(iconPack));
    if (static_cast<size_t>(index) >= HUDIconsTransform.size()) return {};
    engine::RectTransform* icon = HUDIconsTransform[static_cast<size_t>(index)].Get();
    if (!icon) return {};
    icon->Sync();
    // Going through the viewport yields a position relative to the canvas centre, whichever parent
    // the icon sits under.
    return ViewportToCanvasPosition(ElementToViewportPoint(icon->GetTransform()));
}

void FlyerManager::SpawnAt(engine::Vec2 viewportPos, int totalCash, ITEM_TYPE iconPack, int numOfFlyers) {
    const ITEM_TYPE pack = static_cast<int>(iconPack) < 0 ? ITEM_TYPE::WATER : iconPack;
    const int count = numOfFlyers == -1 ? totalFlyer : numOfFlyers;
    StartRoutine(SpawnRoutine(ViewportToCanvasPosition(viewportPos), IconPosition(pack), totalCash, pack,
                              count, nullptr));
}

void FlyerManager::SpawnAt(engine::Vec2 viewportStartPos, engine::Vec2 viewportDestPos, int totalCash,
                           ITEM_TYPE iconPack, int flyerCount, AutoFlyItem::Callback callback) {
    // Played once per call, not per flyer, and even when the amount is too small for a flyer to
    // follow.
    if (SoundSystem* sound = SoundSystem::Instance()) sound->PlaySFX(SoundIDs::SFX_RECEIVE_CASH);
    const int count = flyerCount == -1 ? totalFlyer : flyerCount;
    StartRoutine(SpawnRoutine(ViewportToCanvasPosition(viewportStartPos),
                              ViewportToCanvasPosition(viewportDestPos), totalCash, iconPack, count,
                              std::move(callback)));
}

void FlyerManager::ReturnPoolObject(engine::SceneObject* object) {
    if (pool && object) pool->Deactive(object);
}

engine::Routine FlyerManager::SpawnRoutine(engine::Vec2 start, engine::Vec2 destination, int amount,
                                           ITEM_TYPE iconPack, int count, AutoFlyItem::Callback callback) {
    // Each flyer must carry at least 1, so an amount of 3 with a count of 5 sends three. An amount
    // of 0 or less sends none, and the callback is then not called.
    count = std::min(count, amount);
    if (count <= 0 || !pool) co_return;
    int share = amount / count;
    int sent = 0;
    if (!callback) {
        // The flyers are this manager's children, so none outlives it; a bare pointer also keeps
        // the callback small enough to be copied to each flyer without allocating.
        callback = [manager = this](int, AutoFlyItem* item, ITEM_TYPE) {
            manager->ReturnPoolObject(&item->GetSceneObject());
        };
    }
    for (int i = 0; i < count; ++i) {
        // For 8 over 3 the share is 2: the first two flyers bring sent to 4, and the last takes 8
        // - 4 = 4, so the shares add up to the amount.
        if (i == count - 1)
            share = amount - sent;
        else
            sent += share;
        AutoFlyItem* item = pool->Get<AutoFlyItem>();
        if (item) {
            item->Fly(start, destination, share, callback);
            item->SetIconPack(iconPack);
            item->GetSceneObject().SetActive(true);
        }
        co_await engine::WaitEndOfFrame{};
    }
}
