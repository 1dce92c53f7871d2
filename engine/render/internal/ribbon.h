// Camera-facing strips through a list of points: the geometry of lines and trails.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct CameraView;

// A strip's points, each with its width and colour.
struct RibbonPoints {
    std::vector<Vec3> positions;
    std::vector<float> widths;
    std::vector<Color> colors;

    void Add(Vec3 position, float width, Color color) {
        positions.push_back(position);
        widths.push_back(width);
        colors.push_back(color);
    }
};

// Emptied lists kept per thread, so a strip rebuilt every frame allocates nothing once warm. One
// strip at a time: building a strip does not build another.
RibbonPoints& ClearedRibbonPoints();

// Each point becomes two vertices, offset to either side across the direction to the camera; the
// strip's u coordinate runs 0..1 along its length. False (and nothing built) for fewer than two
// points. The mesh's lists are copied into, so they keep their storage too.
bool BuildRibbon(const RibbonPoints& points, bool loop, const CameraView& view, Mesh& out);

}  // namespace engine
