// A physics body: makes its object and the colliders on it and below it move under forces,
// gravity and contacts.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

namespace physics_internal {
struct BodyRecord;
class BulletWorld;
}  // namespace physics_internal

// How AddForce reads its vector: a force (mass-dependent, spread over the step), an acceleration
// (spread over the step), an impulse (mass-dependent, at once) or a change of velocity (at once).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A dynamic body moves under gravity, forces and contacts and writes its pose back to its object's
// transform after every physics step; a kinematic body moves only where it is placed (MovePosition
// or its transform) and pushes dynamic bodies without being pushed back.
//
// Settings (mass, kinematic, gravity, drag, frozen axes) take effect at the next physics step.
// Forces and impulses are gathered and applied at the next step, so Velocity() reads the old value
// until then. Moving the object's transform teleports the body (velocity kept). The body's frame
// sits at the volume-weighted centre of its solid colliders. It is in the world while it is
// enabled on an active object; out of it, it keeps its velocity for when it comes back.
class Rigidbody final : public Component {
public:
    static constexpr float MIN_MASS = 1e-7f;

    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass; }
    // Values below MIN_MASS become MIN_MASS.
    void SetMass(float value);
    bool IsKinematic() const { return isKinematic; }
    // Switching either way starts the body at rest.
    void SetKinematic(bool value) { isKinematic = value; }
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value) { useGravity = value; }
    // Velocity lost per second, as a fraction: v becomes v / (1 + drag * dt) each step.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    // Rotation about a frozen world axis (0 x, 1 y, 2 z) neither starts nor continues.
    bool IsRotationFrozen(int axis) const;
    void SetFreezeRotation(bool x, bool y, bool z);

    // World units per second.
    Vec3 Velocity() const;
    // Ignored by a kinematic body.
    void SetVelocity(Vec3 value);
    // Radians per second about the world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 value);

    // The object's position, or the target of a MovePosition still waiting for its step.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldCenterOfMass() const;

    // Places the body at `position` at the next physics step, keeping its rotation: a kinematic
    // body travels there during the step (and pushes what is in the way), a dynamic body is put
    // there before the step and keeps its velocity. A later call before the step replaces it.
    void MovePosition(Vec3 position);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // The classic explosion: a push along the line from the centre (lowered by `upwardsModifier`,
    // which lifts what it throws) to the body's centre of mass, of `power` times
    // (1 - distance / radius); nothing beyond the radius; a radius of 0 pushes with full power at
    // any distance.
    void AddExplosionForce(float power, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // A sleeping body is not simulated until something touches, pushes or moves it; bodies fall
    // asleep by themselves after resting for two seconds.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterPhysicsTypes();
    friend class physics_internal::BulletWorld;

    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    // Waiting for the next step.
    Vec3 pendingAcceleration;
    Vec3 pendingVelocityChange;
    std::optional<Vec3> pendingMove;
    // Kept while the body is out of the world.
    Vec3 velocity;
    Vec3 angularVelocity;

    physics_internal::BodyRecord* record = nullptr;
    // The world's record while the body is out of it, Bullet objects and all, so a pooled body
    // comes back without allocating.
    std::unique_ptr<physics_internal::BodyRecord> parked;
};

}  // namespace engine
