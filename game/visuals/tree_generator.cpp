/*
 * Builds a tube from ring markers found in the scene. CollectLines gathers the markers,
 * BuildFirstRing places the first one, and DrawTree joins the rest in list order. The vertex list,
 * the triangle list and startPos grow together, so Reset clears all three before starting over.
 */
#include "game/visuals/tree_generator.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/visuals/tube_rings.h"

void TreeGenerator::Awake() {
    if (!meshFilter) meshFilter = GetComponent<engine::MeshFilter>();
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) mat = renderer->SharedMaterial();
    CollectLines();
    BuildFirstRing();
}

void TreeGenerator::CollectLines() {
    // The list is rebuilt from the children of tfLines, so entries put there by other means are
    // lost, and without tfLines it ends up empty.
    listLine.clear();
    if (!tfLines) return;
    for (LineGenerator* line : tfLines->GetComponentsInChildren<LineGenerator>(false))
        listLine.emplace_back(line);
}

// False, with the marker named, when it cannot give a ring: the triangles assume four points.
bool TreeGenerator::AppendRingPoints(const LineGenerator* line) {
    // Checked before anything is pushed, so a refused marker leaves the vertices as they were and
    // the next good ring joins the last good one.
    if (!line || numberPoint != game_visuals::RING_POINTS ||
        line->childPoints.size() < static_cast<size_t>(numberPoint)) {
        engine::Log::Error("TreeGenerator on '" + Name() + "': ring marker '" + (line ? line->Name() : "?") +
                           "' needs 4 points (numberPoint " + std::to_string(numberPoint) + ")");
        return false;
    }
    for (int i = 0; i < numberPoint; ++i) {
        const auto& point = line->childPoints[static_cast<size_t>(i)];
        _listVertices.push_back(point ? point->GetTransform().Position() : line->GetTransform().Position());
    }
    return true;
}

void TreeGenerator::BuildFirstRing() {
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = Name() + " tree";
    if (meshFilter) meshFilter->SetMesh(mesh);
    if (listLine.empty() || !AppendRingPoints(listLine.front().Get())) return;
    (void)mesh->CopyVertices(_listVertices);
}

void TreeGenerator::AppendRing(const LineGenerator* line) {
    // A tube starts from a ring: without the first one, later rings have nothing to join.
    if (_listVertices.empty() || !AppendRingPoints(line)) return;
    game_visuals::JoinNewestRing(*mesh, _listVertices, GetTransform().Position(), _listTriangles,
                                 static_cast<uint32_t>(startPos), scratch);
    // Moves on to the ring just added. Three markers give segments starting at 0 and 4, with 12
    // vertices and 48 indices in all.
    startPos += numberPoint;
}

void TreeGenerator::DrawTree() {
    // Starts at 1 because BuildFirstRing has already placed marker 0. Call Reset before drawing
    // again, as DrawEditor does, or the rings are appended a second time.
    for (size_t i = 1; i < listLine.size(); ++i) AppendRing(listLine[i].Get());
}

void TreeGenerator::Reset() {
    CollectLines();
    startPos = 0;
    _listVertices.clear();
    _listTriangles.clear();
    BuildFirstRing();
}

void TreeGenerator::DrawEditor() {
    Reset();
    DrawTree();
}
