/*
 * Registers the pool manager's two template fields under their names. The first-call guard lets
 * several callers ask for it without registering twice.
 */
#include "game/level/level_types.h"

#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "game/level/pool_object_manager.h"

namespace Base {

void RegisterLevelTypes() {
    if (!engine::FirstCallOf<&RegisterLevelTypes>()) return;

    engine::Reflect<PoolObjectManager>("PoolObjectManager")
        .Field("bulletTemplate", &PoolObjectManager::bulletTemplate)
        .Field("waterTemplate", &PoolObjectManager::waterTemplate);
}

}  // namespace Base
