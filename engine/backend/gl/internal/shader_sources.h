// GLSL ES 3.00 sources of the backend's programs, without their version line.
#pragma once

namespace engine::shader_sources {

// Meshes of the 3D view, one source for every shader of the library. Branches by define: LIT, POINTS
// (from the draw), POINT_CORNERS (points drawn as the shader's shapes), TOON, GRASS, SOFT_DISC (from
// a shader's table) and ENABLE_DISSOLVE (a keyword).
extern const char* const MESH_VERTEX;
// Light and fog of mesh surfaces, placed before both stages' sources (grass tufts shade per vertex).
extern const char* const MESH_SHADING;
extern const char* const MESH_FRAGMENT;
// The "skybox" clear: a gradient from the horizon up to the zenith along each pixel's view ray.
extern const char* const SKY_VERTEX;
extern const char* const SKY_FRAGMENT;
// Canvas triangles, placed by a matrix per run (pixels for overlays, a camera for the rest).
extern const char* const CANVAS_VERTEX;
extern const char* const CANVAS_FRAGMENT;

}  // namespace engine::shader_sources
