// Static objects put into or taken out of a Bullet world together must leave it as adding or
// removing them one by one does: the same object list, pairs and contacts; on removal the same
// broadphase trees over what stays and no pair or stage entry left pointing at an object that went.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include "engine/physics/internal/bulk_insertion.h"
#include "engine/physics/internal/bulk_removal.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {
namespace {

using physics_internal::AddObjectsAtRest;
using physics_internal::RemoveObjectsInBulk;

// A world of boxes on a jittered grid, close enough that neighbours overlap (static pairs are
// made: the world's default filter pairs everything), and a few bodies among them.
class BoxWorld {
public:
    static constexpr int STATICS_AT_REST = 160;  // moved to the tree of objects at rest
    static constexpr int STATICS_NEW = 24;       // still in the tree of moving objects
    static constexpr int BODIES = 6;

    BoxWorld() {
        world.setGravity(btVector3(0, 0, 0));
        // As the engine's world: objects at rest keep their boxes, so Bullet moves them to its
        // tree of objects at rest.
        world.setForceUpdateAllAabbs(false);
        uint32_t seed = 12345;
        auto jitter = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24) - 0.5f;
        };
        for (int i = 0; i < STATICS_AT_REST + STATICS_NEW; ++i) {
            if (i == STATICS_AT_REST) {
                // Two passes move every proxy made so far to the tree of objects at rest.
                world.performDiscreteCollisionDetection();
                world.performDiscreteCollisionDetection();
            }
            AddStatic(i, btVector3(static_cast<float>(i % 14) + jitter(), 0,
                                   static_cast<float>(i / 14) + jitter()));
        }
        for (int i = 0; i < BODIES; ++i) {
            btTransform pose(btQuaternion::getIdentity(),
                             btVector3(2.0f * static_cast<float>(i) + 0.5f, 0.3f, 2.5f));
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &box, btVector3(1, 1, 1));
            info.m_startWorldTransform = pose;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            bodies.back()->setUserIndex(1000 + i);
            world.addRigidBody(bodies.back().get());
        }
        world.performDiscreteCollisionDetection();
    }

    btCollisionObject* Static(int index) { return statics[static_cast<size_t>(index)].get(); }

    // More statics over the same ground, among the bodies, then two collision passes: one by one
    // through Bullet, which moves them to the tree at rest in those passes, or together straight
    // into it.
    void AddMore(bool together) {
        std::vector<btCollisionObject*> added;
        for (int i = 0; i < MORE; ++i) {
            added.push_back(MakeStatic(500 + i, btVector3(0.37f * static_cast<float>(i % 37), 0.4f,
                                                          0.29f * static_cast<float>(i % 11))));
            if (!together) world.addCollisionObject(added.back());
        }
        if (together) {
            AddObjectsAtRest(world, broadphase, added, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        }
        world.performDiscreteCollisionDetection();
        world.performDiscreteCollisionDetection();
    }
    static constexpr int MORE = 90;
    btDbvtBroadphase& Broadphase() { return broadphase; }
    btCollisionDispatcher& Dispatcher() { return dispatcher; }

    std::vector<int> ObjectOrder() const {
        std::vector<int> out;
        const auto& objects = world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) out.push_back(objects[i]->getUserIndex());
        return out;
    }

    std::set<std::pair<int, int>> Pairs() {
        std::set<std::pair<int, int>> out;
        btBroadphasePairArray& pairs = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i) {
            int a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject)->getUserIndex();
            int b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject)->getUserIndex();
            out.insert({std::min(a, b), std::max(a, b)});
        }
        return out;
    }

    std::set<std::pair<int, int>> Manifolds() {
        std::set<std::pair<int, int>> out;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int a = m->getBody0()->getUserIndex();
            int b = m->getBody1()->getUserIndex();
            out.insert({std::min(a, b), std::max(a, b)});
        }
        return out;
    }

    // Each stage's list, as the objects' indices in list order.
    std::vector<std::vector<int>> Stages() const {
        std::vector<std::vector<int>> out;
        for (const btDbvtProxy* p : broadphase.m_stageRoots) {
            out.emplace_back();
            for (; p; p = p->links[1])
                out.back().push_back(static_cast<btCollisionObject*>(p->m_clientObject)->getUserIndex());
        }
        return out;
    }

private:
    btCollisionObject* MakeStatic(int index, btVector3 at) {
        statics.push_back(std::make_unique<btCollisionObject>());
        btCollisionObject& o = *statics.back();
        o.setCollisionShape(&box);
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o.setUserIndex(index);
        o.forceActivationState(ISLAND_SLEEPING);
        return &o;
    }
    void AddStatic(int index, btVector3 at) { world.addCollisionObject(MakeStatic(index, at)); }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btBoxShape box{btVector3(0.6f, 0.6f, 0.6f)};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

public:
    // Last, so that it goes first: it still reads its objects as it goes.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

// The tree's shape and volumes, leaves named by their object, as text to compare and print.
void Describe(const btDbvtNode* node, std::string& out) {
    if (!node) {
        out += "-";
        return;
    }
    auto bound = [&out](const btVector3& v) {
        out += std::to_string(v.x()) + "," + std::to_string(v.y()) + "," + std::to_string(v.z()) + " ";
    };
    if (node->isleaf()) {
        out += "L" + std::to_string(static_cast<btCollisionObject*>(
                                        static_cast<btDbvtProxy*>(node->data)->m_clientObject)
                                        ->getUserIndex());
        return;
    }
    out += "(";
    bound(node->volume.Mins());
    bound(node->volume.Maxs());
    Describe(node->childs[0], out);
    out += " ";
    Describe(node->childs[1], out);
    out += ")";
}

std::string Trees(const btDbvtBroadphase& broadphase) {
    std::string out;
    for (const btDbvt& tree : broadphase.m_sets) {
        out += std::to_string(tree.m_leaves) + ":";
        Describe(tree.m_root, out);
        if (tree.m_root && tree.m_root->parent) out += " root with a parent!";
        out += "\n";
    }
    return out;
}

struct Case {
    const char* what;
    std::vector<int> going;  // indices of statics, in the order they leave
};

std::vector<int> Every(int step, int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; i += step) out.push_back(i);
    return out;
}

TEST(BulkRemovalTest, LeavesBulletAsRemovingEachObjectInTurnDoes) {
    constexpr int REST = BoxWorld::STATICS_AT_REST;
    constexpr int ALL = BoxWorld::STATICS_AT_REST + BoxWorld::STATICS_NEW;
    std::vector<int> reversed = Every(1, 0, ALL);
    std::reverse(reversed.begin(), reversed.end());
    const Case cases[] = {
        {"one object at rest (removed leaf by leaf)", {37}},
        {"a few of each tree, under the pruning share", {3, 90, REST + 2}},
        {"one in eight at rest", Every(8, 0, REST)},
        {"half, both trees", Every(2, 1, ALL)},
        {"a block of neighbours", Every(1, 40, 110)},
        {"the moving tree emptied", Every(1, REST, ALL)},
        {"everything, last first", reversed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxWorld one, bulk;
        ASSERT_EQ(Trees(one.Broadphase()), Trees(bulk.Broadphase()));
        ASSERT_EQ(bulk.Broadphase().m_sets[btDbvtBroadphase::FIXED_SET].m_leaves, REST);
        ASSERT_FALSE(one.Pairs().empty());
        for (int i : c.going) one.world.removeCollisionObject(one.Static(i));
        std::vector<btCollisionObject*> going;
        for (int i : c.going) going.push_back(bulk.Static(i));
        RemoveObjectsInBulk(bulk.world, bulk.Broadphase(), going);

        EXPECT_EQ(Trees(one.Broadphase()), Trees(bulk.Broadphase()));
        EXPECT_EQ(one.ObjectOrder(), bulk.ObjectOrder());
        EXPECT_EQ(one.Pairs(), bulk.Pairs());
        EXPECT_EQ(one.Manifolds(), bulk.Manifolds());
        EXPECT_EQ(one.Stages(), bulk.Stages());
        for (btCollisionObject* o : going) {
            EXPECT_EQ(o->getBroadphaseHandle(), nullptr);
            EXPECT_EQ(o->getWorldArrayIndex(), -1);
        }

        // The worlds go on alike, and the objects can come back.
        one.world.performDiscreteCollisionDetection();
        bulk.world.performDiscreteCollisionDetection();
        EXPECT_EQ(one.Pairs(), bulk.Pairs());
        EXPECT_EQ(one.Manifolds(), bulk.Manifolds());
        for (btCollisionObject* o : going) bulk.world.addCollisionObject(o);
        bulk.world.performDiscreteCollisionDetection();
        BoxWorld fresh;
        fresh.world.performDiscreteCollisionDetection();
        fresh.world.performDiscreteCollisionDetection();
        EXPECT_EQ(fresh.Pairs(), bulk.Pairs()) << "every pair is found again";
        EXPECT_EQ(fresh.Manifolds(), bulk.Manifolds());
    }
}

// Parent links agree with child links, every inner node's box is its children's union, and the
// leaves are the objects of the tree's stage; returns the leaves' objects.
std::set<int> CheckedLeaves(const btDbvt& tree) {
    std::set<int> leaves;
    std::vector<const btDbvtNode*> todo;
    if (tree.m_root) todo.push_back(tree.m_root);
    while (!todo.empty()) {
        const btDbvtNode* n = todo.back();
        todo.pop_back();
        if (n->isleaf()) {
            auto* proxy = static_cast<btDbvtProxy*>(n->data);
            EXPECT_EQ(proxy->leaf, n);
            leaves.insert(static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserIndex());
            continue;
        }
        btDbvtVolume both;
        Merge(n->childs[0]->volume, n->childs[1]->volume, both);
        EXPECT_FALSE(NotEqual(both, n->volume));
        for (const btDbvtNode* child : n->childs) {
            EXPECT_EQ(child->parent, n);
            todo.push_back(child);
        }
    }
    EXPECT_EQ(static_cast<int>(leaves.size()), tree.m_leaves);
    return leaves;
}

TEST(BulkInsertionTest, StaticsGoStraightToTheTreeAtRestWithThePairsBulletMakes) {
    BoxWorld one, bulk;
    one.AddMore(false);
    bulk.AddMore(true);
    EXPECT_EQ(one.ObjectOrder(), bulk.ObjectOrder());
    EXPECT_EQ(one.Pairs(), bulk.Pairs());
    EXPECT_EQ(one.Manifolds(), bulk.Manifolds());
    for (int set = 0; set < 2; ++set) {
        SCOPED_TRACE(set);
        EXPECT_EQ(CheckedLeaves(one.Broadphase().m_sets[set]), CheckedLeaves(bulk.Broadphase().m_sets[set]));
    }
    auto sorted = [](std::vector<std::vector<int>> stages) {
        for (auto& stage : stages) std::sort(stage.begin(), stage.end());
        return stages;
    };
    EXPECT_EQ(sorted(one.Stages()), sorted(bulk.Stages()));
    for (int i = 0; i < BoxWorld::MORE; ++i) {
        const btBroadphaseProxy* p =
            bulk.Static(BoxWorld::STATICS_AT_REST + BoxWorld::STATICS_NEW + i)->getBroadphaseHandle();
        EXPECT_EQ(p->m_collisionFilterGroup, btBroadphaseProxy::StaticFilter);
    }
    // And they go on alike: contacts made, found by rays, and taken out again.
    one.world.stepSimulation(1.0f / 60.0f, 0);
    bulk.world.stepSimulation(1.0f / 60.0f, 0);
    EXPECT_EQ(one.Manifolds(), bulk.Manifolds());
    btCollisionWorld::ClosestRayResultCallback oneHit({3.0f, 5, 1.1f}, {3.0f, -5, 1.1f});
    btCollisionWorld::ClosestRayResultCallback bulkHit({3.0f, 5, 1.1f}, {3.0f, -5, 1.1f});
    one.world.rayTest(oneHit.m_rayFromWorld, oneHit.m_rayToWorld, oneHit);
    bulk.world.rayTest(bulkHit.m_rayFromWorld, bulkHit.m_rayToWorld, bulkHit);
    ASSERT_TRUE(bulkHit.hasHit());
    EXPECT_EQ(oneHit.m_collisionObject->getUserIndex(), bulkHit.m_collisionObject->getUserIndex());
    for (int i = 0; i < BoxWorld::MORE; ++i)
        bulk.world.removeCollisionObject(bulk.Static(BoxWorld::STATICS_AT_REST + BoxWorld::STATICS_NEW + i));
    for (auto [a, b] : bulk.Pairs()) EXPECT_LT(b < 1000 ? b : a, 500) << "a pair with a removed static";
}

}  // namespace
}  // namespace engine::test
