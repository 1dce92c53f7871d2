/*
 * Holds one 32-bit row per layer and writes both mirrored bits on each change, so a lookup needs
 * one row.
 */
#include "engine/physics/collision_matrix.h"

namespace engine {

CollisionMatrix::CollisionMatrix() {
    masks.fill(0xFFFFFFFFu);
}

void CollisionMatrix::Set(int a, int b, bool collide) {
    int i = Index(a);
    int j = Index(b);
    if (collide) {
        masks[i] |= 1u << j;
        masks[j] |= 1u << i;
    } else {
        masks[i] &= ~(1u << j);
        masks[j] &= ~(1u << i);
    }
}

}  // namespace engine
