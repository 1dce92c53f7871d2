// The scene's pools of water bullets and splash effects.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "game/level/scene_object_pool.h"
#include "game/platform/singletons.h"

// Builds both pools of ten over the two frames after it starts, then reports IsLoadDone (the boot
// waits for it). The item types live with the runner, which builds on this folder, so the typed
// getters take the type: GetPoolBullet<Drizzle::ButlletItem>().
class PoolObjectManager : public SingletonComponent<PoolObjectManager> {
public:
    static constexpr int POOL_SIZE = 10;

    std::shared_ptr<engine::Template> bulletTemplate;
    std::shared_ptr<engine::Template> waterTemplate;

    bool IsLoadDone() const { return isDone; }

    template <class ButlletItem>
    ButlletItem* GetPoolBullet() {
        return poolBullet ? poolBullet->Get<ButlletItem>() : nullptr;
    }
    void OnDeactiveBullet(engine::SceneObject* object) {
        if (poolBullet) poolBullet->Deactive(object);
    }
    template <class WaterEffectItem>
    WaterEffectItem* GetPoolWater() {
        return poolWater ? poolWater->Get<WaterEffectItem>() : nullptr;
    }
    void OnDeactiveWater(engine::SceneObject* object) {
        if (poolWater) poolWater->Deactive(object);
    }

    SceneObjectPool* BulletPool() { return poolBullet ? &*poolBullet : nullptr; }
    SceneObjectPool* WaterPool() { return poolWater ? &*poolWater : nullptr; }

    void Start() override;

private:
    engine::Routine BuildPools();

    std::optional<SceneObjectPool> poolBullet;
    std::optional<SceneObjectPool> poolWater;
    bool isDone = false;
};
