// A square tube grown behind a moving point, ring by ring, keeping only its newest stretch: a trail.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "game/visuals/tube_rings.h"

// Awake builds the first ring from `childPoints`; each physics step adds a ring once `tfMoving`
// has travelled `dtal` from the last one (dropping the oldest once `maxLength` is grown), and
// otherwise re-expresses the vertices so the tube stays put in the world while its owner moves.
class MeshGenerator : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> childPoints;  // the ring's four points
    engine::Ref<engine::SceneObject> tfMoving;

    void Awake() override;
    void FixedUpdate() override;

    void SetReady(bool ready) { isReady = ready; }
    void Reset();

    const std::shared_ptr<engine::Mesh>& BuiltMesh() const { return mesh; }
    float CurrentLength() const { return currentLength; }

private:
    void BuildFirstRing();
    void AppendRing(float travel);
    void DropOldestRing();
    void AppendRingPoints();
    engine::Vec3 MovingPosition() const;

    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vec3> _listVertices;
    std::vector<uint32_t> _listTriangles;
    float maxLength = 10;
    float currentLength = 0;
    int numberCircle = 0;
    bool isReady = false;
    std::shared_ptr<engine::Material> mat;
    int startPos = 0;
    engine::Vec3 lastPos{};
    float dtal = 0.08f;
    // What the mesh is handed, kept so a step reuses it.
    game_visuals::TubeScratch scratch;
};
