/*
 * Adds a batch of objects to the world's list and the broadphase by hand, one after another. Each
 * object gets a proxy built from its current box, which becomes a leaf of the fixed tree, joins
 * the last stage list and is then tested against both trees. Earlier objects of the batch are
 * leaves by then, so pairs within the batch are found too, once each.
 */
#include "engine/physics/internal/bulk_insertion.h"

#include <new>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics_internal {

namespace {

void Prepend(btDbvtProxy& proxy, btDbvtProxy*& list) {
    proxy.links[0] = nullptr;
    proxy.links[1] = list;
    if (list) list->links[0] = &proxy;
    list = &proxy;
}

// Pairs a new proxy with every leaf its box overlaps, as the broadphase does for a new proxy.
class NewPairs final : public btDbvt::ICollide {
public:
    NewPairs(btDbvtBroadphase& owner, btDbvtProxy& added) : broadphase(owner), proxy(added) {}
    void Process(const btDbvtNode* leaf) override {
        auto* other = static_cast<btDbvtProxy*>(leaf->data);
        // The new leaf is already in the tree being walked, so it meets itself.
        if (other == &proxy) return;
        btDbvtProxy* a = &proxy;
        btDbvtProxy* b = other;
        // The lower unique id goes first: new proxy 7 against leaf 3 is added as (3, 7).
        if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
        broadphase.m_paircache->addOverlappingPair(a, b);
        ++broadphase.m_newpairs;
    }

private:
    btDbvtBroadphase& broadphase;
    btDbvtProxy& proxy;
};

}  // namespace

void AddObjectsAtRest(btCollisionWorld& world, btDbvtBroadphase& broadphase,
                      std::span<btCollisionObject* const> objects, int group, int mask) {
    if (objects.empty()) return;
    btCollisionObjectArray& list = world.getCollisionObjectArray();
    for (btCollisionObject* object : objects) {
        // Taken before the push, so it equals the slot the object lands in; Bullet later removes
        // the object by this index.
        object->setWorldArrayIndex(list.size());
        list.push_back(object);
        btVector3 low;
        btVector3 high;
        object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
        auto* proxy =
            new (btAlignedAlloc(sizeof(btDbvtProxy), 16)) btDbvtProxy(low, high, object, group, mask);
        proxy->m_uniqueId = ++broadphase.m_gid;
        proxy->stage = btDbvtBroadphase::STAGECOUNT;
        btDbvtVolume box = btDbvtVolume::FromMM(low, high);
        proxy->leaf = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].insert(box, proxy);
        Prepend(*proxy, broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT]);
        object->setBroadphaseHandle(proxy);
        NewPairs pairs(broadphase, *proxy);
        for (btDbvt& tree : broadphase.m_sets) tree.collideTV(tree.m_root, box, pairs);
    }
    // As after proxies moved to the tree at rest: it is optimised a little at each pass.
    broadphase.m_fixedleft = broadphase.m_sets[btDbvtBroadphase::FIXED_SET].m_leaves;
}

}  // namespace engine::physics_internal
