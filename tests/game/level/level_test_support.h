// The level framework tests' fixture: a level and an item class over the generic bases that
// write every call they get into one journal, and a fresh engine over tests/game/level/data.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/level/base_level.h"
#include "game/level/level_generic.h"
#include "game/level/level_item_generic.h"
#include "tests/game/platform/game_test_support.h"

namespace game_test {

// One journal for the level and all its items, so that the order of calls between objects shows.
// Being the static of an inline function, it is the same object in every test file that includes
// this header.
inline std::vector<std::string>& LevelJournal() {
    static std::vector<std::string> journal;
    return journal;
}

class TestItem;

class TestLevel : public Base::LevelGeneric<TestLevel, TestItem> {
public:
    std::vector<std::vector<std::string>> dataCalls;  // the tokens of each LoadData(tokens) call
    // Runs parallel to dataCalls: entry i is the count passed with call i.
    std::vector<int> numTokens;
    bool throwInLoadData = false;

    using LevelGeneric::LoadData;
    // Overriding this overload would hide the one that takes a string, hence the using line above.
    // The call is recorded before the throw, so a failing load can still be seen.
    void LoadData(const std::vector<std::string>& read, int count) override {
        dataCalls.push_back(read);
        numTokens.push_back(count);
        if (throwInLoadData) throw std::runtime_error("bad level data");
    }

    // The protected operations, for the tests.
    using LevelGeneric::Cleanup;
    using LevelGeneric::GetTemplate;
    using LevelGeneric::SpawnItem;
    using LevelGeneric::SpawnRandomGroupItem;

protected:
    void ProcessPointerDown(engine::PointerEventData&) override { LevelJournal().push_back("level.down"); }
    void ProcessPointerUp(engine::PointerEventData&) override { LevelJournal().push_back("level.up"); }
    void ProcessDrag(engine::PointerEventData&) override { LevelJournal().push_back("level.drag"); }
};

class TestItem : public Base::LevelItemGeneric<TestLevel, TestItem> {
public:
    std::function<void(TestItem&)> onUpdate;  // runs inside UpdateLevel

    // The base does its part first, so a begin entry means that it has returned. EndLevel keeps
    // the same order.
    void BeginLevel() override {
        LevelItemGeneric::BeginLevel();
        Note("begin");
    }
    void EndLevel() override {
        LevelItemGeneric::EndLevel();
        Note("end");
    }
    // Notes before running onUpdate, so whatever the callback sets off is logged after this
    // update: B.update, then Late.begin.
    void UpdateLevel(float) override {
        Note("update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdateLevel(float) override { Note("fixed"); }
    void LateUpdateLevel(float) override { Note("late"); }

    using LevelItemGeneric::SetLose;
    using LevelItemGeneric::SetWin;

protected:
    void ProcessPointerDown(engine::PointerEventData&) override { Note("down"); }
    void ProcessPointerUp(engine::PointerEventData&) override { Note("up"); }
    void ProcessDrag(engine::PointerEventData&) override { Note("drag"); }

private:
    void Note(const char* call) { LevelJournal().push_back(Name() + "." + call); }
};

// Runs again for every test, so repeated registration under the same name has to be harmless.
inline void RegisterTestLevelTypes() {
    Base::ReflectLevel<TestLevel>("TestLevel");
    Base::ReflectLevelItem<TestItem>("TestItem");
}

class LevelTest : public GameTest {
protected:
    // The types are registered before the first component is created, and the journal is emptied
    // so that each test starts with no entries.
    LevelTest() {
        RegisterTestLevelTypes();
        LevelJournal().clear();
        level = engine::SceneObject::Create("Level")->AddComponent<TestLevel>();
    }
    ~LevelTest() override { LevelJournal().clear(); }

    TestItem* Item(const std::string& name) {
        return engine::SceneObject::Create(name)->AddComponent<TestItem>();
    }
    static std::vector<std::string> TakeJournal() {
        // A moved-from vector has unspecified contents, so the clear below is needed before the
        // journal is used again.
        std::vector<std::string> out = std::move(LevelJournal());
        LevelJournal().clear();
        return out;
    }
    // An entry whose item is gone stays in the result, so its size counts list entries, not living
    // items.
    std::vector<TestItem*> Listed() const {
        std::vector<TestItem*> items;
        for (const auto& ref : level->levelItems) items.push_back(ref.Get());
        return items;
    }

    TestLevel* level = nullptr;
};

}  // namespace game_test
