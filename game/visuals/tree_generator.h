// A square tube through a fixed sequence of ring markers laid out in the scene: a stem or a branch.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/visuals/line_generator.h"
#include "game/visuals/tube_rings.h"

// Awake collects the LineGenerators under `tfLines` and shows the first ring's points (no
// triangles); DrawTree() adds the other rings, run by a scene event rather than by game code.
class TreeGenerator : public engine::Component {
public:
    std::vector<engine::Ref<LineGenerator>> listLine;
    engine::Ref<engine::SceneObject> tfLines;
    engine::Ref<engine::MeshFilter> meshFilter;
    int numberPoint = 4;

    void Awake() override;
    void DrawTree();
    void Reset();
    void DrawEditor();

    const std::shared_ptr<engine::Mesh>& BuiltMesh() const { return mesh; }

private:
    void CollectLines();
    void BuildFirstRing();
    bool AppendRingPoints(const LineGenerator* line);
    void AppendRing(const LineGenerator* line);

    std::shared_ptr<engine::Material> mat;
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<engine::Vec3> _listVertices;
    std::vector<uint32_t> _listTriangles;
    int startPos = 0;
    game_visuals::TubeScratch scratch;
};
