// One loaded scene: a named set of root objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }
    uint64_t Handle() const { return handle; }
    std::vector<SceneObject*> RootObjects() const;
    size_t RootCount() const { return roots.size() - holes; }

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend class Engine;
    friend class DataLoader;

    void AddRoot(std::shared_ptr<SceneObject> object, int index = -1);
    void ReserveRoots(size_t more) { roots.reserve(roots.size() + more); }
    std::shared_ptr<SceneObject> RemoveRoot(SceneObject& object);
    int RootIndex(const SceneObject& object) const;
    void MoveRoot(SceneObject& object, int index);

    std::string name;
    int buildIndex;
    uint64_t handle;
    bool loaded = false;
    // Closes the holes removals leave, keeping the order; removal itself is O(1), so that
    // unloading thousands of roots stays linear.
    void Compact() const;

    mutable std::vector<std::shared_ptr<SceneObject>> roots;  // null where one was removed
    mutable size_t holes = 0;
};

}  // namespace engine
