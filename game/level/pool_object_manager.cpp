/*
 * Builds the two object pools in a routine, one frame after the start, and reports done a frame
 * later.
 */
#include "game/level/pool_object_manager.h"

void PoolObjectManager::Start() {
    StartRoutine(BuildPools());
}

engine::Routine PoolObjectManager::BuildPools() {
    isDone = false;
    co_await engine::WaitFrame{};
    poolBullet.emplace(bulletTemplate, POOL_SIZE, &GetTransform());
    poolWater.emplace(waterTemplate, POOL_SIZE, &GetTransform());
    co_await engine::WaitFrame{};
    isDone = true;
}
