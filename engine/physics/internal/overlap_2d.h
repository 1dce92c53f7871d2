// Overlaps of the 2D trigger volumes, tested pair by pair after each step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace engine {
class Collider2D;
class CollisionMatrix;
}  // namespace engine

namespace engine::physics_internal {

// Every pair is tested (n² / 2): the game places a handful of 2D volumes, not hundreds.
class Overlap2D {
public:
    void Add(Collider2D& collider, uint64_t id);
    void Remove(Collider2D& collider);
    // The pairs that started to overlap since the last update, in a fixed order.
    std::vector<std::pair<Collider2D*, Collider2D*>> Update(const CollisionMatrix& matrix);
    size_t Count() const { return colliders.size(); }

private:
    struct Entry {
        Collider2D* collider;
        uint64_t id;
    };
    std::vector<Entry> colliders;  // in the order they entered
    std::set<std::pair<uint64_t, uint64_t>> overlapping;
};

}  // namespace engine::physics_internal
