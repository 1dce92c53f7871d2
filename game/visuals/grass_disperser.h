// Scatters grass points once over circular patches by casting rays onto the level's colliders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "game/visuals/grass_patch.h"

// Start runs FillTerrain() once. Points are drawn uniformly in the radius, not in the area, so
// they crowd towards each patch's centre.
class GrassDisperser : public engine::Component {
public:
    engine::Ref<engine::MeshFilter> filter;
    float HeightOffset = 0;
    std::vector<GrassPatch> grass;
    // Layers the rays land on (the default ray-cast layers when empty), so grass keeps to the meadow.
    std::vector<std::string> groundLayers;

    void Start() override;
    void FillTerrain();

private:
    std::shared_ptr<engine::Mesh> mesh;
};
