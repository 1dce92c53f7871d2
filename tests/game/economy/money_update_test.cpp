// The money label's count-up and its text.
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/core/offline_data.h"
#include "game/economy/money_update.h"
#include "tests/game/economy/economy_test_support.h"

namespace game_test {
namespace {

// Drives one label through balance changes. The object with the label is left inactive by the
// constructor, so a test can store a starting balance before anything is shown.
class MoneyUpdateTest : public EconomyTest {
protected:
    MoneyUpdateTest() {
        meta = MakeMeta();
        auto* object = engine::SceneObject::Create("Money");
        object->AddComponent<engine::RectTransform>();
        label = object->AddComponent<engine::Label>();
        object->SetActive(false);
        update = object->AddComponent<MoneyUpdate>();
        update->txtMoney = label;
    }
    // Shows `from` at once, then counts to `to` and returns the values the label went through.
    std::vector<std::string> Count(int from, int to) {
        // Has to be stored before the activation, which writes the current balance to the label at
        // once, without counting.
        GeneralGame::OfflineData::SetInt("SAVE_MONEY", from);
        update->GetSceneObject().SetActive(true);
        std::vector<std::string> shown{label->text};
        // Writes the store directly and not through the controller, so the update has to be called
        // by hand on the next line.
        GeneralGame::OfflineData::SetInt("SAVE_MONEY", to);
        update->OnUpdateMoney();
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            // Records a text just when it differs from the last one. Steps that show the same
            // value twice therefore appear once, as with 10 to 13.
            if (label->text != shown.back()) shown.push_back(label->text);
        }
        // The starting text was there to compare against and is not part of the count.
        shown.erase(shown.begin());
        return shown;
    }
    static std::string Text(int value) { return std::to_string(value) + " <sprite name=\"money\">"; }

    MetaController* meta = nullptr;
    engine::Label* label = nullptr;
    MoneyUpdate* update = nullptr;
};

TEST_F(MoneyUpdateTest, CountsInFivePulsedStepsEndingOnAFreshRead) {
    // Each step adds a fifth of the difference in whole numbers, and the last shows the stored
    // balance instead of the sum. From 0 to 7 the step is 1, giving 1, 2, 3, 4 and then 7 where
    // adding on would give 5. Counting down works alike, with a step of -100 from 500.
    const struct {
        int from, to;
        std::vector<int> shown;
    } cases[] = {
        {0, 500, {100, 200, 300, 400, 500}},
        {0, 7, {1, 2, 3, 4, 7}},
        {10, 13, {13}},  // below 5 apart: 13 at every step
        {500, 0, {400, 300, 200, 100, 0}},
    };
    for (const auto& c : cases) {
        // Switching the object off first makes the next activation show that case's starting value
        // at once; the label would otherwise still hold the end of the case before.
        update->GetSceneObject().SetActive(false);
        std::vector<std::string> expected;
        for (int value : c.shown) expected.push_back(Text(value));
        EXPECT_EQ(Count(c.from, c.to), expected) << c.from << " to " << c.to;
        EXPECT_EQ(label->GetTransform().LocalScale(), (engine::Vec3{1, 1, 1})) << "back to its size";
    }
}

TEST_F(MoneyUpdateTest, ZeroIsTheDigitASpaceAndTheSprite) {
    update->GetSceneObject().SetActive(true);
    EXPECT_EQ(label->text, "0 <sprite name=\"money\">");
}

TEST_F(MoneyUpdateTest, ASecondChangeDuringACountEndsOnTheNewestBalance) {
    GeneralGame::OfflineData::SetInt("SAVE_MONEY", 0);
    update->GetSceneObject().SetActive(true);
    GeneralGame::OfflineData::SetInt("SAVE_MONEY", 500);
    update->OnUpdateMoney();
    // Long enough for the first count to be under way but not finished, so the second change
    // arrives in the middle of it.
    Frames(20);
    GeneralGame::OfflineData::SetInt("SAVE_MONEY", 900);
    update->OnUpdateMoney();
    Frames(150);
    // The label and the component's own figure must both end on 900; a leftover first count must
    // not put 500 back.
    EXPECT_EQ(label->text, Text(900));
    EXPECT_EQ(update->CurrentMoney(), 900);
}

}  // namespace
}  // namespace game_test
