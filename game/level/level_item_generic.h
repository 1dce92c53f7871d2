// The behaviour of a level item, generic over its level type P and its item base C (which derives
// from LevelItemGeneric<P, C>).
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "game/level/base_level.h"
#include "game/level/level_item.h"
#include "game/level/pointer_entry_points.h"

namespace Base {

// Items get no ticks from the engine: their level hands them its own while the game runs, and
// removes and destroys them in its next UpdateLevel once they call Delete().
template <class P, class C>
class LevelItemGeneric : public LevelItem, public PointerEntryPoints {
public:
    void SetLevel(P* value) { level = value; }
    P* GetLevel() const { return level.Get(); }

    // Stays listed (and ticked by nothing) until the level's next UpdateLevel ends and destroys it.
    void Delete() { isDeleted = true; }
    bool IsDeleted() const { return isDeleted; }

    // Creation and destruction hooks; overrides call the base first.
    void Awake() override {}
    void OnDestroy() override {}

    // Makes a deleted item live again and opens its pointer input.
    virtual void BeginLevel() {
        isDeleted = false;
        processTouch = true;
    }
    virtual void EndLevel() { processTouch = false; }
    virtual void UpdateLevel(float /*dt*/) {}
    virtual void FixedUpdateLevel(float /*dt*/) {}
    virtual void LateUpdateLevel(float /*dt*/) {}

protected:
    engine::Ref<P> level;
    bool isDeleted = false;

    void SetWin() {
        if (P* current = level.Get()) current->SetWin();
    }
    void SetLose() {
        if (P* current = level.Get()) current->SetLose();
    }
};

// Registration of an item class: its name, the entry points by name, then its own fields:
//   ReflectLevelItem<Drizzle::WaterPickup>("Drizzle::WaterPickup").Field("amount", &WaterPickup::amount);
template <class T>
engine::Reflect<T> ReflectLevelItem(std::string name) {
    RegisterLevelFrameworkTypes();
    T::RegisterEventMethods();
    engine::Reflect<T> reflect(std::move(name));
    reflect.template Base<LevelItem>();
    return reflect;
}

}  // namespace Base
