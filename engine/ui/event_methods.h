// Methods callable by name that take the event itself (pointer handlers bound in data, such as a
// level's OnPointerDown), which the type registry's one-plain-argument methods cannot carry.
//   EventMethods::Register<Base::Level>("OnPointerDown", &Base::Level::OnPointerDown);
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class EventMethods {
public:
    // `method` takes BaseEventData or PointerEventData, by reference or pointer. A method of a
    // base class serves every derived component; the event is passed only when it is of the kind
    // the method takes.
    template <class T, class A>
    static void Register(std::string name, void (T::*method)(A)) {
        using Data = std::remove_cvref_t<std::remove_pointer_t<A>>;
        static_assert(std::is_base_of_v<BaseEventData, Data>, "event methods take the event data");
        std::type_index type(typeid(T));
        for (const Entry& e : Entries()) {
            if (e.name == name && e.type == type) return;  // registration runs more than once
        }
        Entries().push_back({std::move(name), type,
                             [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; },
                             [method](Component& c, BaseEventData& data) {
                                 auto* self = dynamic_cast<T*>(&c);
                                 auto* typed = dynamic_cast<Data*>(&data);
                                 if (!self || !typed) return;
                                 if constexpr (std::is_pointer_v<A>) {
                                     (self->*method)(typed);
                                 } else {
                                     (self->*method)(*typed);
                                 }
                             }});
    }

    static bool Has(Component& component, std::string_view name);
    // False when no method of that name is registered for the component's type.
    static bool Invoke(Component& component, std::string_view name, BaseEventData& data);

private:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<bool(Component&)> accepts;
        std::function<void(Component&, BaseEventData&)> call;
    };
    static std::vector<Entry>& Entries();
    static const Entry* Find(Component& component, std::string_view name);
};

}  // namespace engine
