/*
 * Joins three parts into one physics world: Bullet for bodies and 3D colliders, a tracker that
 * turns Bullet's contacts into events, and a separate pair test for 2D triggers. A fixed step
 * syncs the scene into Bullet, steps it, gathers all events and only then calls listeners.
 * Raycasts between steps sync first if needed. 3D and 2D colliders draw their ids from one
 * counter, which gives events their repeatable order.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/internal/contact_tracker.h"
#include "engine/physics/internal/listener_dispatch.h"
#include "engine/physics/internal/overlap_2d.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {
std::filesystem::path AssetsDir() {
    return Engine::Exists() ? Engine::Get().Config().assetsDir : std::filesystem::path();
}
}  // namespace

// The settings must be loaded first, since the Bullet world is built from them; the order of the
// members in the class ensures this.
PhysicsWorld::PhysicsWorld()
    : settings(PhysicsSettings::Load(AssetsDir())),
      bullet(std::make_unique<physics_internal::BulletWorld>(settings.matrix, settings.gravity)),
      contacts(std::make_unique<physics_internal::ContactTracker>()),
      overlaps2D(std::make_unique<physics_internal::Overlap2D>()) {
}

PhysicsWorld::~PhysicsWorld() {
    // What the tracker keeps alive goes first, while the Bullet world can still be left.
    contacts->Clear();
}

void PhysicsWorld::OnPhysicsStep(float fixedDelta) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(fixedDelta > 0)) return;
    bullet->Sync(fixedDelta);
    bullet->Step(fixedDelta);
    // This refers to the tracker's own buffer, valid until EndStep, which therefore comes last.
    // The 3D and 2D lists are both complete before any callback runs, so changes made by a
    // callback cannot alter what this step reports.
    const auto& events = contacts->Collect(bullet->Dispatcher());
    std::vector<std::pair<Collider2D*, Collider2D*>> enters2D = overlaps2D->Update(settings.matrix);
    // Colliders that left before this step stay readable through their exit callbacks.
    contacts->HoldRetiredThroughStep();
    // A collider removed by one of these callbacks is retired after the hold above, so it stays
    // alive for the exits of the next step.
    for (const auto& e : events) physics_internal::ContactTracker::Deliver(e);
    Deliver2D(enters2D);
    contacts->EndStep();
}

// Until the matching end call, static leaves that left the scene may stay in Bullet, waiting to be
// removed in bulk.
void PhysicsWorld::OnDestroyBatchBegin() {
    bullet->BeginBatch();
}

void PhysicsWorld::OnDestroyBatchEnd() {
    bullet->EndBatch();
}

// Each side is told of the other, the listeners of the first collider before those of the second.
// Only enters are sent for 2D; the end of an overlap raises no event.
void PhysicsWorld::Deliver2D(const std::vector<std::pair<Collider2D*, Collider2D*>>& enters) {
    // Plain names, not structured bindings: C++20 lets no lambda capture a binding.
    for (const auto& pair : enters) {
        Collider2D* a = pair.first;
        Collider2D* b = pair.second;
        physics_internal::SendToListeners(&a->GetSceneObject(),
                                          [&](ContactListener& l) { l.OnTriggerEnter2D(*b); });
        physics_internal::SendToListeners(&b->GetSceneObject(),
                                          [&](ContactListener& l) { l.OnTriggerEnter2D(*a); });
    }
}

void PhysicsWorld::SyncForQuery() {
    uint64_t frame = Engine::Exists() ? Time::FrameCount() : 0;
    // With two raycasts in frame 120, the first syncs and the second returns here, unless a
    // structural change came between. A transform merely moved between them is not seen until
    // SyncTransforms is called. The initial UINT64_MAX makes the first query sync.
    if (frame == lastQuerySyncFrame && !bullet->StructureChanged()) return;
    bullet->Sync(0.0f);
    lastQuerySyncFrame = frame;
}

void PhysicsWorld::SyncTransforms() {
    bullet->Sync(0.0f);
    // Recording the frame spares the next raycast of this frame a second sync.
    lastQuerySyncFrame = Engine::Exists() ? Time::FrameCount() : 0;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggers triggers,
                           RaycastHit& hit) {
    SyncForQuery();
    return bullet->Raycast(ray, maxDistance, layerMask, triggers == QueryTriggers::Collide, hit);
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    // Setting a pair to the value it already has skips the refilter.
    if (settings.matrix.Collide(layerA, layerB) == collide) return;
    settings.matrix.Set(layerA, layerB, collide);
    bullet->Refilter();
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    // Kept here as well because Gravity() answers from the settings, not from Bullet.
    settings.gravity = gravity;
    bullet->SetGravity(gravity);
}

size_t PhysicsWorld::BodyCount() const {
    return bullet->BodyCount();
}
size_t PhysicsWorld::SleepingBodyCount() const {
    return bullet->SleepingBodyCount();
}
size_t PhysicsWorld::ColliderCount() const {
    return bullet->ColliderCount() + overlaps2D->Count();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    bullet->AddBody(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    bullet->RemoveBody(body);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    // Ids are not reused: a collider that enters as 1, leaves and returns after another took 2
    // comes back as 3, so its old contacts end and new ones begin.
    bullet->AddCollider(collider, nextColliderId++);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    bullet->RemoveCollider(collider);
    // Keeps the collider alive until its exit events have been sent, even if its object is
    // destroyed meanwhile.
    contacts->Retire(collider);
}

// Null when the engine or its physics world is already gone, as when components are destroyed late
// in shutdown; nothing is created here.
physics_internal::BulletWorld* PhysicsWorld::CurrentBullet() {
    PhysicsWorld* world = Engine::Exists() ? Engine::Get().FindSystem<PhysicsWorld>() : nullptr;
    return world ? world->bullet.get() : nullptr;
}

void PhysicsWorld::Forget(Rigidbody& body) {
    physics_internal::BulletWorld::Forget(body, CurrentBullet());
}

void PhysicsWorld::Forget(Collider& collider) {
    physics_internal::BulletWorld::Forget(collider, CurrentBullet());
}

void PhysicsWorld::AddCollider2D(Collider2D& collider) {
    collider.id = nextColliderId++;
    overlaps2D->Add(collider, collider.id);
}

void PhysicsWorld::RemoveCollider2D(Collider2D& collider) {
    overlaps2D->Remove(collider);
    // Zero marks a collider outside the world; the counter starts at 1, so it is never a real id.
    collider.id = 0;
}

}  // namespace engine
