/*
 * Finds which 2D pairs began to overlap by comparing the pairs that overlap now with those of the
 * previous update. Pairs are remembered by id, not by address, so a collider added again under a
 * fresh id counts as new.
 */
#include "engine/physics/internal/overlap_2d.h"

#include <algorithm>

#include "engine/physics/collider_2d.h"
#include "engine/physics/collision_matrix.h"

namespace engine::physics_internal {

void Overlap2D::Add(Collider2D& collider, uint64_t id) {
    colliders.push_back({&collider, id});
}

void Overlap2D::Remove(Collider2D& collider) {
    std::erase_if(colliders, [&](const Entry& e) { return e.collider == &collider; });
}

std::vector<std::pair<Collider2D*, Collider2D*>> Overlap2D::Update(const CollisionMatrix& matrix) {
    std::vector<std::pair<Collider2D*, Collider2D*>> entered;
    std::set<std::pair<uint64_t, uint64_t>> now;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            const Entry& a = colliders[i];
            const Entry& b = colliders[j];
            // Two solid colliders are never reported; one trigger in the pair is enough.
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (!matrix.Collide(a.collider->Layer(), b.collider->Layer())) continue;
            if (!a.collider->Overlaps(*b.collider)) continue;
            // Lower id first, so ids 7 and 3 give (3, 7) whichever is met first.
            std::pair<uint64_t, uint64_t> key = std::minmax(a.id, b.id);
            now.insert(key);
            if (!overlapping.contains(key)) entered.emplace_back(a.collider, b.collider);
        }
    }
    overlapping = std::move(now);
    return entered;
}

}  // namespace engine::physics_internal
