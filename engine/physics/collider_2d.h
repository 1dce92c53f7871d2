// A flat trigger volume in the world's x-y plane; box and circle derive from it.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// The 2D part of the engine is only what the game asks of it: overlap of flat volumes and the
// enter event (ContactListener::OnTriggerEnter2D). There are no 2D bodies and no 2D solving: a 2D
// collider never pushes. The volume lies in the world x-y plane around its object's position
// (depth is ignored), sized by the object's scale; a box stays axis-aligned whatever the
// rotation. A pair reports once it overlaps with at least one trigger and the layer collision
// matrix lets the layers touch, then again only after it has stopped overlapping.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    // Centre of the volume in the object's space (x, y).
    Vec2 offset;

    int Layer() const { return GetSceneObject().Layer(); }
    const std::string& Tag() const { return GetSceneObject().Tag(); }
    bool CompareTag(std::string_view tag) const { return GetSceneObject().CompareTag(tag); }

    // Centre of the volume in the world x-y plane.
    Vec2 WorldCenter() const;
    // Whether the two volumes share more than an edge.
    virtual bool Overlaps(const Collider2D& other) const = 0;
    // Half extents of the volume's bounding box in the world x-y plane.
    virtual Vec2 HalfExtents() const = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    uint64_t id = 0;  // fresh for each stay in the world; 0 while out of it
};

}  // namespace engine
