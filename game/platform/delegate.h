// Callbacks with an identity (target and method), and multicast events built from them.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace Quillo {

// A callback taking Args. Made from a member function it equals every other delegate of the same
// target and method, which is how a subscriber removes what it added. Made from a function object
// it equals only its own copies. A delegate bound to a destroyed engine object does nothing.
template <class... Args>
class Delegate {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                                std::is_invocable_v<F&, Args...>>>
    Delegate(F function) : call(std::move(function)), identity(NextIdentity()) {}

    template <class T>
    static Delegate Bind(T* target, void (T::*method)(Args...)) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member pointer larger than expected");
        Delegate d;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            d.call = [ref = engine::Ref<T>(target), method](Args... args) {
                if (T* live = ref.Get()) (live->*method)(std::forward<Args>(args)...);
            };
        } else {
            d.call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        }
        d.target = target;
        d.methodType = &typeid(method);
        std::memcpy(d.method.data(), &method, sizeof(method));
        return d;
    }

    explicit operator bool() const noexcept { return static_cast<bool>(call); }
    void operator()(Args... args) const {
        if (call) call(std::forward<Args>(args)...);
    }

    bool operator==(const Delegate& other) const noexcept {
        if (identity != 0 || other.identity != 0) return identity == other.identity;
        if (target != other.target || method != other.method) return false;
        if (!methodType || !other.methodType) return methodType == other.methodType;
        return *methodType == *other.methodType;
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    static uint64_t NextIdentity() {
        static std::atomic<uint64_t> next{1};
        return next.fetch_add(1);
    }

    std::function<void(Args...)> call;
    const void* target = nullptr;
    const std::type_info* methodType = nullptr;
    MethodBytes method{};
    uint64_t identity = 0;
};

// A multicast event. Adding keeps duplicates (a callback added twice runs twice); removing takes
// away the last occurrence of an equal callback. Each change builds a new subscriber list and
// installs it with a compare-and-swap, retrying when another change came in between, so changes
// from several threads never lose one another. Invoke runs the list as it was when it began, so
// a subscriber may add or remove others while it runs.
template <class... Args>
class MulticastDelegate {
public:
    using Callback = Delegate<Args...>;

    MulticastDelegate() = default;
    MulticastDelegate(const MulticastDelegate&) = delete;
    MulticastDelegate& operator=(const MulticastDelegate&) = delete;

    void Add(Callback callback) {
        if (!callback) return;
        Change([&callback](List& list) {
            list.push_back(callback);
            return true;
        });
    }
    void Remove(const Callback& callback) {
        Change([&callback](List& list) {
            for (size_t i = list.size(); i-- > 0;) {
                if (list[i] == callback) {
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                    return true;
                }
            }
            return false;
        });
    }
    void Clear() {
        std::lock_guard lock(mutex);
        subscribers.reset();
    }
    MulticastDelegate& operator+=(Callback callback) {
        Add(std::move(callback));
        return *this;
    }
    MulticastDelegate& operator-=(const Callback& callback) {
        Remove(callback);
        return *this;
    }

    // Calls every subscriber in subscription order; nothing when there is none.
    void Invoke(Args... args) const {
        std::shared_ptr<const List> list = Snapshot();
        if (!list) return;
        for (const Callback& callback : *list) callback(args...);
    }
    size_t Count() const {
        std::shared_ptr<const List> list = Snapshot();
        return list ? list->size() : 0;
    }
    bool Empty() const { return Count() == 0; }

private:
    using List = std::vector<Callback>;

    std::shared_ptr<const List> Snapshot() const {
        std::lock_guard lock(mutex);
        return subscribers;
    }

    // `edit` changes a copy of the list and says whether it changed anything; a call in
    // progress keeps the list it started with.
    template <class Edit>
    void Change(Edit edit) {
        std::lock_guard lock(mutex);
        auto next = std::make_shared<List>(subscribers ? *subscribers : List{});
        if (edit(*next)) subscribers = std::move(next);
    }

    // A lock rather than std::atomic<std::shared_ptr>, which not every standard library offers
    // (emscripten's libc++ has none); it is held only to copy or swap the list, never in a call.
    mutable std::mutex mutex;
    std::shared_ptr<const List> subscribers;
};

}  // namespace Quillo
