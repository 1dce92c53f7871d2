/*
 * Keeps the object hierarchy and converts between local and world poses. World reads recurse up
 * the parent chain with nothing cached, so a change to an ancestor shows in the next read, and
 * world setters convert back into the parent's space before storing. Reparenting and reordering
 * both hand the owning pointer from the old holder to the new one through a detach and an attach.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// An axis scaled to zero gives 0 instead of infinity or NaN, so its original coordinate cannot be
// recovered.
Vec3 SafeDivide(Vec3 v, Vec3 s) {
    auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}
}  // namespace

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent) t = t->parent;
    return t;
}

// The walk starts at this transform, so it counts as its own child; SetParent relies on that to
// refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Child(size_t index) const {
    if (index >= children.size()) return nullptr;
    return &children[index]->GetTransform();
}

// Empty and "." parts are skipped, so "Body//Tank" equals "Body/Tank" and an empty path returns
// this transform. Among equal names the first sibling wins, with no second try if the rest of the
// path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (const auto& child : current->children) {
            if (child->Name() == part) {
                next = &child->GetTransform();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    if (parent) {
        for (size_t i = 0; i < parent->children.size(); ++i)
            if (parent->children[i].get() == &owner) return static_cast<int>(i);
        return -1;
    }
    Scene* scene = owner.GetScene();
    return scene ? scene->RootIndex(owner) : -1;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        if (Scene* scene = owner.GetScene()) scene->MoveRoot(owner, index);
        return;
    }
    Transform* holder = parent;  // detaching clears it
    auto self = holder->DetachChild(owner);
    // The index applies to the list without this object: moving A to 1 in A, B, C leaves B, C and
    // then gives B, A, C.
    holder->AttachChild(std::move(self), index);
}

std::shared_ptr<SceneObject> Transform::DetachChild(SceneObject& child) {
    auto it =
        std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children.end()) return nullptr;
    // This copy keeps the child alive once erase drops the list's pointer.
    auto owned = *it;
    children.erase(it);
    child.GetTransform().parent = nullptr;
    child.RefreshActiveInHierarchy();
    return owned;
}

void Transform::AttachChild(std::shared_ptr<SceneObject> child, int index) {
    child->GetTransform().parent = this;
    child->RefreshActiveInHierarchy();
    // A negative or too large index appends, which is how SetAsLastSibling can pass 1 << 30.
    if (index < 0 || index >= static_cast<int>(children.size())) {
        children.push_back(std::move(child));
    } else {
        children.insert(children.begin() + index, std::move(child));
    }
}

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before detaching, because it is computed through the old parent.
    Vec3 worldPos = Position();
    Quat worldRot = Rotation();
    Vec3 worldScale = LossyScale();
    bool wasActive = owner.ActiveInHierarchy();

    std::shared_ptr<SceneObject> self;
    if (parent) {
        self = parent->DetachChild(owner);
    } else if (Scene* scene = owner.GetScene()) {
        self = scene->RemoveRoot(owner);
    }
    // An object with neither a parent nor a scene has no owner to take it from, so it stays as it
    // was.
    if (!self) return;
    if (newParent) {
        newParent->AttachChild(std::move(self));
        owner.SetSceneRecursive(newParent->GetSceneObject().GetScene());
    } else if (Scene* scene = owner.GetScene()) {
        scene->AddRoot(std::move(self));
    }
    if (keepWorldPose) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3::One();
        // With a world scale of 2 under a parent of scale 4, the local scale becomes 0.5.
        localScale = SafeDivide(worldScale, parentScale);
    }
    bool nowActive = owner.ActiveInHierarchy();
    // Runs last, when parent, scene and pose are settled, and only if the active state really
    // changed.
    if (wasActive && !nowActive) owner.DeactivateTree();
    if (!wasActive && nowActive) owner.ActivateTree();
}

Vec3 Transform::Position() const {
    if (!parent) return localPosition;
    return parent->TransformPoint(localPosition);
}

Quat Transform::Rotation() const {
    if (!parent) return localRotation;
    return (parent->Rotation() * localRotation).Normalized();
}

Vec3 Transform::LossyScale() const {
    if (!parent) return localScale;
    return Vec3::Scale(parent->LossyScale(), localScale);
}

void Transform::SetPosition(Vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
    localRotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world.Normalized();
}

void Transform::SetPositionAndRotation(Vec3 position, Quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Mat4 Transform::LocalToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition, localRotation, localScale);
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position x 1, a local x of
    // 3 becomes 7.
    Vec3 p = localRotation * Vec3::Scale(localScale, local) + localPosition;
    return parent ? parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // Ancestors are undone from the root down, then this transform's own steps in reverse: 7 minus
    // 1, divided by 2, is 3 again.
    Vec3 p = parent ? parent->InverseTransformPoint(world) : world;
    return SafeDivide(localRotation.Inverse() * (p - localPosition), localScale);
}

void Transform::Translate(Vec3 delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so its length stays in world units.
    Vec3 worldDelta = worldSpace ? delta : Rotation() * delta;
    SetPosition(Position() + worldDelta);
}

void Transform::Rotate(Vec3 eulerDegrees, bool worldSpace) {
    Quat r = Quat::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes; the local branch multiplies on the
        // right to turn about the object's own.
        SetRotation(r * Rotation());
    } else {
        localRotation = (localRotation * r).Normalized();
    }
}

void Transform::LookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 dir = worldTarget - Position();
    // A target practically at this position gives no direction, so the rotation is left alone.
    if (dir.LengthSquared() < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, up));
}

}  // namespace engine
