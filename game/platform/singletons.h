// Singleton bases of the game's components: the one live instance of a type, reached through
// Instance(). Callers test Instance() for absence wherever the object may be missing.
//
//   SingletonComponent<T>            lives with its scene.
//   SingletonPersistent<T>           leaves its parent and moves to the persistent scene.
//   SingletonPersistentAutoCreate<T> persistent; reading Instance() when there is none adopts a
//                                    live component of the type or creates an object for one.
//
// At creation (Awake) the first instance registers itself; any later instance disables itself
// and destroys its own scene object at the end of the frame, so it never starts or updates.
// Subclasses put their creation work in AwakeSingleton(), which only the registered one gets.
#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "game/platform/logger.h"

namespace singleton_detail {

// The name data and messages use for T: its registered name, else its unqualified C++ name.
template <class T>
std::string TypeName() {
    if (const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(std::type_index(typeid(T)))) {
        return info->name;
    }
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

template <class T, bool PERSISTENT>
class SingletonBase : public engine::Component {
public:
    static T* Instance() { return instance.Get(); }

    void Awake() final {
        T* self = static_cast<T*>(this);
        if (instance && instance.Get() != self) {
            SetEnabled(false);
            engine::SceneObject::Destroy(&GetSceneObject());
            return;
        }
        instance = self;
        if constexpr (PERSISTENT) engine::SceneObject::DontDestroyOnLoad(&GetSceneObject());
        AwakeSingleton();
    }

protected:
    virtual void AwakeSingleton() {}

    static inline engine::Ref<T> instance;
};

}  // namespace singleton_detail

template <class T>
class SingletonComponent : public singleton_detail::SingletonBase<T, false> {};

template <class T>
class SingletonPersistent : public singleton_detail::SingletonBase<T, true> {};

template <class T>
class SingletonPersistentAutoCreate : public singleton_detail::SingletonBase<T, true> {
    using Base = singleton_detail::SingletonBase<T, true>;

public:
    static T* Instance() {
        if (T* live = Base::instance.Get()) return live;
        return AdoptOrCreate();
    }

private:
    static T* AdoptOrCreate() {
        const std::string name = singleton_detail::TypeName<T>();
        Quillo::Logger::Info("Don't have " + name + " on Scene", Quillo::Logger::TAG);
        std::vector<T*> found = engine::SceneManager::Get().FindObjectsOfType<T>();
        if (found.size() >= 2)
            Quillo::Logger::Error("There is more than one " + name + " in the scene.", Quillo::Logger::TAG);
        if (!found.empty()) {
            Base::instance = found.front();
            engine::SceneObject::DontDestroyOnLoad(&found.front()->GetSceneObject());
            return found.front();
        }
        // Its Awake registers it and makes it persistent.
        return engine::SceneObject::Create(name)->template AddComponent<T>();
    }
};
