// Recycled scene objects made from one template.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"

// The pool owns its objects: it makes them and is the only one to destroy them (apart from the
// scene's own destruction). An object is on the stack (inactive, pooled), in the active list
// (handed out), or destroyed. The pool never activates what it hands out; the taker does, and
// the pool deactivates what comes back. It grows by one whenever Get finds the stack empty.
class SceneObjectPool {
public:
    SceneObjectPool(std::shared_ptr<engine::Template> template_, int size, engine::Transform* parent);

    // Instantiates at the world origin without rotation, then re-parents without keeping the world
    // placement, and deactivates. None (with the error logged) when the template is broken.
    static engine::SceneObject* GenerateNew(const std::shared_ptr<engine::Template>& template_,
                                            engine::Transform* parent);

    // The last pooled object, or a new one when the stack is empty or the popped one was destroyed.
    engine::SceneObject* Get();
    // The object's T; an object without one goes back to the pool and the result is none.
    template <class T>
    T* Get() {
        engine::SceneObject* object = Get();
        if (!object) return nullptr;
        if (T* component = object->GetComponent<T>()) return component;
        Deactive(object);
        return nullptr;
    }
    // An object already pooled is only deactivated, so it can never be handed out twice.
    void Deactive(engine::SceneObject* object);
    // Returns every handed-out object, first listed first; with keepMaxSize, destroys pooled
    // objects (at the end of the frame) until at most max_size remain.
    void CleanUpObjects(bool keepMaxSize);
    // Destroys every object, handed out (last listed first) or pooled.
    void ClearAll();

    size_t PooledCount() const { return deactiveGroup.size(); }
    size_t ActiveCount() const { return activeGroup.size(); }
    int MaxSize() const { return max_size; }

private:
    engine::Transform* Parent() const;
    engine::SceneObject* MakeActive();

    std::vector<engine::Ref<engine::SceneObject>> deactiveGroup;  // a stack: the last pushed is taken first
    std::vector<engine::Ref<engine::SceneObject>> activeGroup;
    int max_size = 0;
    std::shared_ptr<engine::Template> saveTemplate;
    engine::Ref<engine::SceneObject> saveParent;  // the parent's object, which may go away
};
