// Position, rotation and scale of a scene object within its parent; the hierarchy itself.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Children are owned by their parent's transform; a root is owned by its scene. World values
// are derived from the parent chain on demand (hierarchies here are shallow).
class Transform {
public:
    explicit Transform(SceneObject& object) : owner(object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return owner; }

    Transform* Parent() const { return parent; }
    // keepWorldPose: the object stays where it is in the world; otherwise its local values stay.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    Transform* Root();
    bool IsChildOf(const Transform& other) const;

    size_t ChildCount() const { return children.size(); }
    Transform* Child(size_t index) const;
    // Slash-separated path of child names below this one ("Body/Tank").
    Transform* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

    Vec3 LocalPosition() const { return localPosition; }
    Quat LocalRotation() const { return localRotation; }
    Vec3 LocalScale() const { return localScale; }
    Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    void SetLocalRotation(Quat r) { localRotation = r.Normalized(); }
    void SetLocalScale(Vec3 s) { localScale = s; }
    void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 LossyScale() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    Mat4 LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    void Translate(Vec3 delta, bool worldSpace = false);
    void Rotate(Vec3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vec3 worldTarget, Vec3 up = Vec3::Up());

private:
    friend class SceneObject;
    friend class Scene;
    friend class DataLoader;

    std::shared_ptr<SceneObject> DetachChild(SceneObject& child);
    void AttachChild(std::shared_ptr<SceneObject> child, int index = -1);
    const std::vector<std::shared_ptr<SceneObject>>& OwnedChildren() const { return children; }

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::One();
};

}  // namespace engine
