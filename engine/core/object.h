// Base of everything the engine owns in a scene, and the safe reference to it.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Scene objects and components. Owned through shared pointers by the scene tree; destroying one
// marks it at once (references read as absent) and frees it at the end of the frame, so a raw
// pointer taken this frame stays valid until then.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] uint64_t InstanceId() const noexcept { return instanceId; }
    [[nodiscard]] bool IsDestroyed() const noexcept { return destroyed; }

protected:
    void MarkDestroyed() noexcept { destroyed = true; }

private:
    uint64_t instanceId;
    bool destroyed = false;
};

// A weak reference that reads as absent once its object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : raw(object) {
        if (object) weak = static_cast<const Object*>(object)->weak_from_this();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    [[nodiscard]] T* Get() const noexcept {
        if (!raw || weak.expired()) return nullptr;
        if (static_cast<const Object*>(raw)->IsDestroyed()) return nullptr;
        return raw;
    }
    T* operator->() const noexcept { return Get(); }
    T& operator*() const noexcept { return *Get(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }
    void Reset() noexcept {
        raw = nullptr;
        weak.reset();
    }
    // Two references are equal when they name the same live object (or both are absent).
    bool operator==(const Ref& other) const noexcept { return Get() == other.Get(); }
    bool operator==(const T* other) const noexcept { return Get() == other; }
    bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }

private:
    T* raw = nullptr;
    std::weak_ptr<const Object> weak;
};

}  // namespace engine
