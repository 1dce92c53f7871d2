/*
 * Grows a tube through the places a moving point has been. Awake sizes the buffers and lays the
 * first ring; FixedUpdate then either appends a ring or only refreshes the vertices. The vertex
 * list stays in world space, while the triangle list and startPos count from its front, so all
 * three must change together when a ring is dropped.
 */
#include "game/visuals/mesh_generator.h"

#include "engine/core/log.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "game/visuals/tube_rings.h"

using game_visuals::RING_POINTS;

namespace {
// Every trail holds at most this many rings (each needs 0.08 of travel over about 10 units).
constexpr size_t RESERVED_RINGS = 132;
}  // namespace

void MeshGenerator::Awake() {
    // Set before BuildFirstRing, which reads it. Any count but four leaves an empty mesh and makes
    // FixedUpdate return at once.
    numberCircle = static_cast<int>(childPoints.size());
    if (numberCircle != RING_POINTS) {
        engine::Log::Error("MeshGenerator on '" + Name() + "': childPoints holds " +
                           std::to_string(numberCircle) + " points; a ring needs exactly 4");
    }
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) mat = renderer->SharedMaterial();
    // 132 rings of 4 points are 528 vertices, and at 24 indices per segment 3168 indices, so
    // steady growth reallocates nothing.
    _listVertices.reserve(RESERVED_RINGS * RING_POINTS);
    _listTriangles.reserve(RESERVED_RINGS * RING_POINTS * 6);
    scratch.relative.reserve(RESERVED_RINGS * RING_POINTS);
    scratch.uv.reserve(RESERVED_RINGS * RING_POINTS);
    BuildFirstRing();
    lastPos = MovingPosition();
    isReady = true;
}

engine::Vec3 MeshGenerator::MovingPosition() const {
    return tfMoving ? tfMoving->GetTransform().Position() : GetTransform().Position();
}

void MeshGenerator::AppendRingPoints() {
    for (const auto& point : childPoints)
        _listVertices.push_back(point ? point->GetTransform().Position() : GetTransform().Position());
}

void MeshGenerator::BuildFirstRing() {
    // A new mesh replaces the old one, so the filter has to be given it again on every Reset.
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = Name() + " trail";
    mesh->Reserve(RESERVED_RINGS * RING_POINTS, RESERVED_RINGS * RING_POINTS * 6);
    if (auto* filter = GetComponent<engine::MeshFilter>()) filter->SetMesh(mesh);
    if (numberCircle != RING_POINTS) return;
    AppendRingPoints();
    (void)mesh->CopyVertices(_listVertices);
}

void MeshGenerator::Reset() {
    _listVertices.clear();
    _listTriangles.clear();
    startPos = 0;
    currentLength = 0;
    // Starting over from where the point is now: measured from its old place, a trail reset after a
    // jump would count the jump as grown length and stay two rings long.
    lastPos = MovingPosition();
    BuildFirstRing();
}

void MeshGenerator::FixedUpdate() {
    if (numberCircle != RING_POINTS) return;
    const engine::Vec3 position = MovingPosition();
    const float travel = engine::Vec3::Distance(lastPos, position);
    // While not ready, lastPos stays where it was, so the first ring after SetReady(true) counts
    // the whole straight distance from there.
    if (travel >= dtal && isReady) {
        AppendRing(travel);
        lastPos = position;
        return;
    }
    game_visuals::ExpressRelative(*mesh, _listVertices, GetTransform().Position(), scratch.relative);
}

void MeshGenerator::DropOldestRing() {
    _listVertices.erase(_listVertices.begin(), _listVertices.begin() + numberCircle);
    _listTriangles.erase(_listTriangles.begin(), _listTriangles.begin() + numberCircle * 6);
    // startPos is the first vertex of the newest ring. With that ring at 20, dropping the four
    // oldest vertices moves it to 16.
    startPos -= numberCircle;
    // The erased segment was the only one using vertices 0 to 3, so the remaining indices are at
    // least 4 and cannot wrap below zero.
    for (uint32_t& index : _listTriangles) index -= static_cast<uint32_t>(numberCircle);
}

void MeshGenerator::AppendRing(float travel) {
    // The length stops growing once it passes maxLength, and from then on each new ring costs the
    // oldest one. At 0.08 a step, that settles at about 127 rings.
    if (currentLength > maxLength) {
        DropOldestRing();
    } else {
        currentLength += travel;
    }
    AppendRingPoints();
    game_visuals::JoinNewestRing(*mesh, _listVertices, GetTransform().Position(), _listTriangles,
                                 static_cast<uint32_t>(startPos), scratch);
    startPos += numberCircle;
}
