/*
 * Drives two demo behaviours and registers them, with their tunable fields, for reflection.
 * Spinner scales its rate by the frame's delta time, while Spawner's Start hands the work to a
 * coroutine that reports each object it makes through OnSpawned.
 */
#include "engine/app/sample_components.h"

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"

namespace engine::samples {

void Spinner::Update() {
    GetTransform().Rotate(degreesPerSecond * Time::DeltaTime());
}

void Spawner::Start() {
    StartRoutine(SpawnLoop());
}

Routine Spawner::SpawnLoop() {
    while (spawned < maxCount) {
        // The wait comes first, so the first object appears one interval after the start.
        co_await WaitSeconds{interval};
        SceneObject* made = Instantiate(spawn, &GetTransform());
        // A failed instantiation ends the routine at once, without the closing log line.
        if (!made) co_return;
        ++spawned;
        made->SetName(made->Name() + "_" + std::to_string(spawned));
        // The count has already gone up, so objects sit at x = 1.5, 3.0, 4.5 and so on.
        made->GetTransform().SetLocalPosition({static_cast<float>(spawned) * 1.5f, 0, 0});
        OnSpawned(made->Name());
        SceneObject::Destroy(made, lifetime);
    }
    Log::Info("Spawner finished after " + std::to_string(spawned) + " objects");
}

void Spawner::OnSpawned(const std::string& name) {
    Trace::Emit("sample_spawn", {{"name", name}, {"count", spawned}});
}

void RegisterSampleTypes() {
    Reflect<Spinner>("Spinner").Field("degreesPerSecond", &Spinner::degreesPerSecond);
    Reflect<Spawner>("Spawner")
        .Field("spawn", &Spawner::spawn)
        .Field("interval", &Spawner::interval)
        .Field("lifetime", &Spawner::lifetime)
        .Field("maxCount", &Spawner::maxCount)
        .Method("OnSpawned", &Spawner::OnSpawned);
}

}  // namespace engine::samples
