// The visuals tests' fixture: a fresh engine with a ground to cast rays onto and helpers that make
// marker objects.
#pragma once

#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_types.h"
#include "game/visuals/visuals_types.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {

class VisualsTest : public GameTest {
protected:
    VisualsTest() {
        engine::RegisterPhysicsTypes();
        engine::RegisterRenderTypes();
        game_visuals::RegisterVisualsTypes();
    }

    static engine::SceneObject* Marker(const char* name, engine::Vec3 position,
                                       engine::SceneObject* parent = nullptr) {
        engine::SceneObject* marker =
            engine::SceneObject::Create(name, parent ? &parent->GetTransform() : nullptr);
        marker->GetTransform().SetPosition(position);
        return marker;
    }

    // A flat ground whose top is at y = 0, `size` wide along x and z, centred on `centre`.
    engine::SceneObject* Ground(engine::Vec3 centre, float size) {
        engine::SceneObject* ground = Marker("Ground", centre + engine::Vec3{0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider>()->size = {size, 1, size};
        Frames(1);
        return ground;
    }

    // Attaches a component whose fields were set before its Awake runs.
    template <class T>
    static T* Attach(engine::SceneObject* object, std::shared_ptr<T> component) {
        T* raw = component.get();
        object->Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* WithFilter(const char* name, engine::Vec3 position = {}) {
        engine::SceneObject* object = Marker(name, position);
        object->AddComponent<engine::MeshFilter>();
        return object->AddComponent<T>();
    }
};

}  // namespace game_test
