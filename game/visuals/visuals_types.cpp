/*
 * Describes the visual components and records to the type registry, pairing each name with a C++
 * member. The strings stand apart from the members: renaming a member in C++ forces a change to
 * its pointer here, but the registered name stays until its string is changed too.
 */
#include "game/visuals/visuals_types.h"

#include "engine/core/first_call.h"
#include "engine/core/reflect.h"
#include "game/visuals/bezier_3d.h"
#include "game/visuals/grass_disperser.h"
#include "game/visuals/grass_point_cloud_renderer.h"
#include "game/visuals/line_generator.h"
#include "game/visuals/mesh_generator.h"
#include "game/visuals/tree_generator.h"

namespace game_visuals {

void RegisterVisualsTypes() {
    // Repeated calls return here, so the types are registered once however many callers ask for
    // it.
    if (!engine::FirstCallOf<&RegisterVisualsTypes>()) return;
    // The length limit and ring spacing are private and not registered, so their values come from
    // the class's own initialisers.
    engine::Reflect<MeshGenerator>("MeshGenerator")
        .Field("childPoints", &MeshGenerator::childPoints)
        .Field("tfMoving", &MeshGenerator::tfMoving)
        .Method("SetReady", &MeshGenerator::SetReady)
        .Method("Reset", &MeshGenerator::Reset);
    engine::Reflect<LineGenerator>("LineGenerator").Field("childPoints", &LineGenerator::childPoints);
    // listLine is left out because CollectLines refills it from tfLines. DrawTree is registered by
    // name because no code of the class runs it on Awake.
    engine::Reflect<TreeGenerator>("TreeGenerator")
        .Field("tfLines", &TreeGenerator::tfLines)
        .Field("meshFilter", &TreeGenerator::meshFilter)
        .Field("numberPoint", &TreeGenerator::numberPoint)
        .Method("DrawTree", &TreeGenerator::DrawTree)
        .Method("Reset", &TreeGenerator::Reset)
        .Method("DrawEditor", &TreeGenerator::DrawEditor);
    engine::Reflect<Bezier3D>("Bezier3D")
        .Field("tfStart", &Bezier3D::tfStart)
        .Field("tfEnd", &Bezier3D::tfEnd)
        .Field("tfHandle1", &Bezier3D::tfHandle1)
        .Field("tfHandle2", &Bezier3D::tfHandle2)
        .Field("resolution", &Bezier3D::resolution)
        .Field("thickness", &Bezier3D::thickness);
    engine::Reflect<GrassPatch>("GrassPatch")
        .Field("Origin", &GrassPatch::Origin)
        .Field("Radius", &GrassPatch::Radius)
        .Field("Number", &GrassPatch::Number);
    engine::Reflect<GrassDisperser>("GrassDisperser")
        .Field("filter", &GrassDisperser::filter)
        .Field("HeightOffset", &GrassDisperser::HeightOffset)
        .Field("grass", &GrassDisperser::grass)
        .Field("groundLayers", &GrassDisperser::groundLayers)
        .Method("FillTerrain", &GrassDisperser::FillTerrain);
    // Rebuild is not registered, so a field changed through the registry shows only after the
    // object next moves and Update rebuilds the cloud.
    engine::Reflect<GrassPointCloudRenderer>("GrassPointCloudRenderer")
        .Field("filter", &GrassPointCloudRenderer::filter)
        .Field("seed", &GrassPointCloudRenderer::seed)
        .Field("radius", &GrassPointCloudRenderer::radius)
        .Field("grassNumber", &GrassPointCloudRenderer::grassNumber)
        .Field("startHeight", &GrassPointCloudRenderer::startHeight)
        .Field("grassOffset", &GrassPointCloudRenderer::grassOffset)
        .Field("groundLayers", &GrassPointCloudRenderer::groundLayers);
}

}  // namespace game_visuals
