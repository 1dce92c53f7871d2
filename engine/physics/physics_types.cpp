/*
 * Describes the physics components to the reflection system, tying each name used in data to a C++
 * member. The strings, not the member names, are what data refers to: a member can be renamed
 * freely, but changing its string breaks data that uses the old one. A new field stays unknown to
 * the data format until it is added here.
 */
#include "engine/physics/physics_types.h"

#include "engine/core/field_codec.h"
#include "engine/core/reflect.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine {

void RegisterPhysicsTypes() {
    // Gives the values of the capsule's direction field their names in data; a new enumerator
    // needs its own entry here.
    EnumNames::Register<CapsuleCollider::Direction>({{"X", CapsuleCollider::Direction::X},
                                                     {"Y", CapsuleCollider::Direction::Y},
                                                     {"Z", CapsuleCollider::Direction::Z}});
    Reflect<Rigidbody>("Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
    // Holds the fields the three 3D shapes share; each shape names it as its base instead of
    // listing them again.
    Reflect<Collider>("Collider").Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
    Reflect<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    Reflect<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
    Reflect<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    // The 2D shapes have a base of their own, where the shift from the object is called offset,
    // not center.
    Reflect<Collider2D>("Collider2D")
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("offset", &Collider2D::offset);
    Reflect<BoxCollider2D>("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
    Reflect<CircleCollider2D>("CircleCollider2D")
        .Base<Collider2D>()
        .Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
