/*
 * Keeps a body's settings and queued motion, and reads or writes the live Bullet body through
 * `record` while there is one. Setters for mass, drag and frozen axes change fields only, whereas
 * the velocity setters also reach Bullet at once. Forces and moves are gathered in the pending
 * fields for the physics step to pick up. Enabling and disabling hand the body to PhysicsWorld and
 * take it out again; without a record, velocity calls work on the kept fields.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/records.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_internal::FromBt;
using physics_internal::ToBt;

namespace {
// NaN and both infinities become 0, as does anything negative.
float NonNegative(float value) {
    return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
}
}  // namespace

// Defined here because destroying `parked` needs the complete BodyRecord, which the header only
// forward-declares.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float value) {
    // The finite test comes first because std::max(NaN, MIN_MASS) would return NaN. The result is
    // never 0, which AddForce relies on when it divides by mass.
    mass = std::isfinite(value) ? std::max(value, MIN_MASS) : MIN_MASS;
}

void Rigidbody::SetDrag(float value) {
    drag = NonNegative(value);
}

void Rigidbody::SetAngularDrag(float value) {
    angularDrag = NonNegative(value);
}

bool Rigidbody::IsRotationFrozen(int axis) const {
    switch (axis) {
        case 0:
            return freezeRotationX;
        case 1:
            return freezeRotationY;
        case 2:
            return freezeRotationZ;
        default:
            return false;
    }
}

void Rigidbody::SetFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX = x;
    freezeRotationY = y;
    freezeRotationZ = z;
}

Vec3 Rigidbody::Velocity() const {
    return record ? FromBt(record->body->getLinearVelocity()) : velocity;
}

void Rigidbody::SetVelocity(Vec3 value) {
    if (isKinematic) return;
    velocity = value;
    if (!record) return;
    record->body->setLinearVelocity(ToBt(value));
    // A sleeping body is not moved by Bullet, so a new velocity would have no effect without
    // waking it.
    record->body->activate(true);
}

Vec3 Rigidbody::AngularVelocity() const {
    return record ? FromBt(record->body->getAngularVelocity()) : angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 value) {
    if (isKinematic) return;
    // Frozen axes are cleared before storing, so the field and Bullet get the same value: with y
    // frozen, (1, 2, 3) becomes (1, 0, 3).
    if (freezeRotationX) value.x = 0;
    if (freezeRotationY) value.y = 0;
    if (freezeRotationZ) value.z = 0;
    angularVelocity = value;
    if (!record) return;
    record->body->setAngularVelocity(ToBt(value));
    record->body->activate(true);
}

Vec3 Rigidbody::Position() const {
    return pendingMove ? *pendingMove : GetTransform().Position();
}

Quat Rigidbody::Rotation() const {
    return GetTransform().Rotation();
}

Vec3 Rigidbody::WorldCenterOfMass() const {
    // Without a record the offset is zero, and the result is simply Position().
    Vec3 offset = record ? FromBt(record->centerOfMass) : Vec3{};
    return Position() + Rotation() * offset;
}

void Rigidbody::MovePosition(Vec3 position) {
    pendingMove = position;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (isKinematic) return;
    // Calls add up until the step. Mass is divided out here, so a later SetMass does not rescale
    // what is already queued: a force of 10 on mass 2 adds 5.
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration += force / mass;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange += force / mass;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange += force;
            break;
    }
}

void Rigidbody::AddExplosionForce(float power, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vec3 target = WorldCenterOfMass();
    float distance = Vec3::Distance(target, centre);
    if (radius > 0 && distance > radius) return;
    // With power 100 and radius 10, a body 4 away gets 100 * 0.6 = 60. Distance is measured from
    // the real centre; only the direction uses the lowered one.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    Vec3 direction = (target - (centre - Vec3::Up() * upwardsModifier)).Normalized();
    // A target exactly on the lowered centre has no direction, so it is pushed straight up.
    if (direction == Vec3{}) direction = Vec3::Up();
    AddForce(direction * (power * falloff), mode);
}

bool Rigidbody::IsSleeping() const {
    return record && !isKinematic && record->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    if (!record || isKinematic) return;
    record->body->setLinearVelocity(btVector3(0, 0, 0));
    record->body->setAngularVelocity(btVector3(0, 0, 0));
    record->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (record) record->body->activate(true);
}

void Rigidbody::OnEnable() {
    // Negated so that a NaN mass is caught too; `mass < MIN_MASS` would let it through. This runs
    // before AddBody, so the world sees the corrected value.
    if (!(mass >= MIN_MASS)) {
        Log::Warning("Rigidbody on '" + GetSceneObject().Path() + "': mass " + std::to_string(mass) +
                     " is not positive; using the smallest mass instead");
        SetMass(mass);
    }
    Engine::Get().GetSystem<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::OnDisable() {
    Engine::Get().GetSystem<PhysicsWorld>().RemoveBody(*this);
}

void Rigidbody::OnDestroy() {
    PhysicsWorld::Forget(*this);
}

}  // namespace engine
