// Components of the engine's sample scenes (assets/samples), small enough to read at a glance.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/template.h"

namespace engine::samples {

// Turns its object at a steady rate.
class Spinner : public Component {
public:
    Vec3 degreesPerSecond{0, 90, 0};
    void Update() override;
};

// Every `interval` seconds makes an instance of `spawn` under itself, which lives `lifetime`.
class Spawner : public Component {
public:
    std::shared_ptr<Template> spawn;
    float interval = 1.0f;
    float lifetime = 2.5f;
    int maxCount = 5;
    int spawned = 0;

    void Start() override;
    void OnSpawned(const std::string& name);

private:
    Routine SpawnLoop();
};

void RegisterSampleTypes();

}  // namespace engine::samples
