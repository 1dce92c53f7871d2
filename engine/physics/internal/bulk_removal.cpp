#include "engine/physics/internal/bulk_removal.h"

#include <array>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics_internal {

namespace {

// A proxy on its way out; Bullet's own stages are 0 to STAGECOUNT.
constexpr int LEAVING = -1;
// A tree loses its leaves by one prune over the whole tree once this share of them or more goes
// (1 in 8): the prune's cost is then within a small factor of the removals' own.
constexpr int PRUNE_SHARE = 8;

bool Leaving(const btBroadphaseProxy* proxy) {
    return static_cast<const btDbvtProxy*>(proxy)->stage == LEAVING;
}

class LeavingPairs final : public btOverlapCallback {
public:
    bool processOverlap(btBroadphasePair& pair) override {
        return Leaving(pair.m_pProxy0) || Leaving(pair.m_pProxy1);
    }
};

int SetOf(const btDbvtProxy& proxy) {
    return proxy.stage == btDbvtBroadphase::STAGECOUNT ? btDbvtBroadphase::FIXED_SET
                                                       : btDbvtBroadphase::DYNAMIC_SET;
}

void Unlink(btDbvtProxy& proxy, btDbvtProxy*& list) {
    if (proxy.links[0]) {
        proxy.links[0]->links[1] = proxy.links[1];
    } else {
        list = proxy.links[1];
    }
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
    proxy.links[0] = proxy.links[1] = nullptr;
}

// As btDbvt frees a node: the last one freed is kept for the next insert.
void Release(btDbvt& tree, btDbvtNode* node) {
    btAlignedFree(tree.m_free);
    tree.m_free = node;
}

// The subtree over the leaves that stay, or null: an inner node left with one child gives its
// place to that child, as removing a leaf does, so the shape over the survivors is the one
// leaf-by-leaf removal leaves. A leaf to go is marked by `gone` as its parent.
btDbvtNode* Prune(btDbvt& tree, btDbvtNode* node, const btDbvtNode* gone) {
    if (node->isleaf()) {
        if (node->parent != gone) return node;
        Release(tree, node);
        return nullptr;
    }
    btDbvtNode* a = Prune(tree, node->childs[0], gone);
    btDbvtNode* b = Prune(tree, node->childs[1], gone);
    if (!a || !b) {
        Release(tree, node);
        return a ? a : b;
    }
    node->childs[0] = a;
    node->childs[1] = b;
    a->parent = node;
    b->parent = node;
    Merge(a->volume, b->volume, node->volume);
    return node;
}

}  // namespace

void RemoveObjectsInBulk(btCollisionWorld& world, btDbvtBroadphase& broadphase,
                         std::span<btCollisionObject* const> objects) {
    if (objects.empty()) return;
    std::array<int, 2> going{0, 0};
    for (btCollisionObject* object : objects)
        ++going[SetOf(*static_cast<btDbvtProxy*>(object->getBroadphaseHandle()))];
    std::array<bool, 2> prune{};
    for (int set = 0; set < 2; ++set)
        prune[set] = going[set] > 0 && going[set] * PRUNE_SHARE >= broadphase.m_sets[set].m_leaves;

    btDbvtNode gone{};
    for (btCollisionObject* object : objects) {
        auto& proxy = *static_cast<btDbvtProxy*>(object->getBroadphaseHandle());
        int set = SetOf(proxy);
        if (prune[set]) {
            proxy.leaf->parent = &gone;
        } else {
            broadphase.m_sets[set].remove(proxy.leaf);
        }
        proxy.leaf = nullptr;
        Unlink(proxy, broadphase.m_stageRoots[proxy.stage]);
        proxy.stage = LEAVING;
    }
    for (int set = 0; set < 2; ++set) {
        if (!prune[set]) continue;
        btDbvt& tree = broadphase.m_sets[set];
        tree.m_root = Prune(tree, tree.m_root, &gone);
        if (tree.m_root) tree.m_root->parent = nullptr;
        tree.m_leaves -= going[set];
    }

    // One pass over the pairs instead of two per object; each pair's algorithm, and with it its
    // contact manifold, goes with the pair.
    LeavingPairs leaving;
    broadphase.m_paircache->processAllOverlappingPairs(&leaving, world.getDispatcher());
    broadphase.m_needcleanup = true;

    for (btCollisionObject* object : objects) {
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        object->setBroadphaseHandle(nullptr);
        btAlignedFree(proxy);
        // Without a handle this only takes the object out of the world's list.
        world.removeCollisionObject(object);
    }
}

}  // namespace engine::physics_internal
