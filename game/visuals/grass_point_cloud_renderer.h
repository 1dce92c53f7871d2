// A seeded, repeatable cloud of grass points in a circle around its object, rebuilt when it moves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

// Update rebuilds whenever the object has moved since the last build; `lastPosition` starts at the
// origin, so an object standing there builds nothing until it first moves. Each ray draws r and a,
// and three colour values only on a hit, so a miss shifts the colours of later points.
class GrassPointCloudRenderer : public engine::Component {
public:
    engine::Ref<engine::MeshFilter> filter;
    int seed = 0;
    float radius = 0;
    int grassNumber = 0;
    float startHeight = 1000;
    float grassOffset = 0;
    // Layers the rays land on (the default ray-cast layers when empty), so grass keeps to the meadow.
    std::vector<std::string> groundLayers;

    void Update() override;
    void Rebuild();

private:
    engine::Vec3 lastPosition{};
    std::shared_ptr<engine::Mesh> mesh;
};
