// Camera-facing strips through a list of points: the geometry of lines and trails.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace engine {

struct CameraView;

// Widths and colours are per point. Each point becomes two vertices, offset to either side across
// the direction to the camera; the strip's u coordinate runs 0..1 along its length. False (and
// nothing built) for fewer than two points.
bool BuildRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                 const std::vector<Color>& colors, bool loop, const CameraView& view, Mesh& out);

}  // namespace engine
