// The result screen from its template: titles, the claim labels and both claims' credit.
#include "game/ui/result_view.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/offline_data.h"
#include "game/economy/character_dancing.h"
#include "tests/game/ui/screens_test_support.h"

namespace game_test {
namespace {

// Pushes the result screen over a known balance, so each claim can be checked both in the money
// held and in the claim trace.
class ResultViewTest : public ScreensTest {
protected:
    ResultViewTest() {
        // Starting from 40 and not from 0 tells a claim that adds to the balance from one that
        // overwrites it.
        GeneralGame::OfflineData::SetInt("SAVE_MONEY", 40);
        view = dynamic_cast<ResultView*>(PushNow("UI/Views/ResultView"));
        EXPECT_NE(view, nullptr);
        view->game = game;
        TakeTrace();
    }
    int Balance() { return meta->Money(); }
    // Reading takes the claims out of the trace, so a test keeps the returned list instead of
    // asking twice.
    std::vector<nlohmann::json> Claims() { return TakeTrace("claim"); }

    ResultView* view = nullptr;
};

TEST_F(ResultViewTest, ALossIsTitledYouLoseAndAWinByAnEndingPhrase) {
    EXPECT_FALSE(view->objButtonsNext->ActiveSelf()) << "hidden until the next level is loading";
    view->SetWinLose(false);
    EXPECT_EQ(view->txtTitle->text, "YOU LOSE!");
    EXPECT_TRUE(view->objLose->ActiveSelf());
    EXPECT_FALSE(view->objWin->ActiveSelf());
    // The phrase is picked at random, so many wins are tried to cover the range from 1 to 42.
    for (int i = 0; i < 200; ++i) {
        view->SetWinLose(true);
        const std::string& title = view->txtTitle->text;  // no language table here: the id itself
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. It is fatal because the number is cut out of the title next.
        ASSERT_EQ(title.rfind("ENDING_PHRASE_", 0), 0u) << title;
        // The prefix has 14 characters, so "ENDING_PHRASE_42" leaves "42".
        const int number = std::stoi(title.substr(14));
        ASSERT_GE(number, 1);
        ASSERT_LE(number, 42);
    }
    EXPECT_TRUE(view->objWin->ActiveSelf());
    EXPECT_FALSE(view->objLose->ActiveSelf());
}

// The labels count the level's money alone: 37 reads as 37 and 4 * 37 = 148. The flat 500 that
// both claims add is not part of either text.
TEST_F(ResultViewTest, TheClaimLabelsShowTheMoneyWithItsSpriteAndFourTimesIt) {
    const struct {
        int money;
        const char* plain;
        const char* multiple;
    } cases[] = {{0, "claim <sprite name=\"money\"> 0", "CLAIM \n<sprite name=\"money\"> 0"},
                 {37, "claim <sprite name=\"money\"> 37", "CLAIM \n<sprite name=\"money\"> 148"}};
    for (const auto& c : cases) {
        view->UpdateMoney(c.money);
        EXPECT_EQ(view->txtBonusMoney->text, c.plain);
        EXPECT_EQ(view->txtBonuMultipleMoney->text, c.multiple);
    }
    view->OnLoadDone();
    EXPECT_TRUE(view->objButtonsNext->ActiveSelf());
}

TEST_F(ResultViewTest, ThePlainClaimCreditsFiveHundredAndTheLevelsMoneyAfterAnAdvert) {
    view->UpdateMoney(37);
    view->OnLoadDone();
    view->OnNextLevel();
    // Checked before any frame runs: the credit of 500 + 37 is made on the press, while moving on
    // to the next level waits for the advert to close.
    EXPECT_EQ(Balance(), 40 + 537);
    Step(3);
    EXPECT_TRUE(game->isPreloadPlayNext) << "the advert closed";
    auto claims = Claims();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["kind"], "plain");
    EXPECT_EQ(claims[0]["amount"], 537);
    // Neither button may pay again once a claim is made, so the balance stays at 577.
    view->OnNextLevel();
    view->OnMultiple();
    EXPECT_EQ(Balance(), 40 + 537) << "one claim per screen";
}

TEST_F(ResultViewTest, TheMultipliedClaimCreditsFourTimesAfterAWatchedVideo) {
    view->UpdateMoney(0);
    view->OnLoadDone();
    WaitForVideo();
    // The button is updated after the video is ready and before the click, the same order as in
    // the test of the early close.
    view->btnRV->OnRVUpdate();
    view->btnRV->OnClick();
    Step(3);
    // The flat amount is multiplied as well: (500 + 0) * 4 = 2000.
    EXPECT_EQ(Balance(), 40 + 2000);
    EXPECT_TRUE(game->isPreloadPlayNext);
    auto claims = Claims();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["kind"], "x4");
    EXPECT_EQ(claims[0]["amount"], 2000);
}

// The one claim a screen allows must be used up by the reward and not by the click on the video
// button. After the early close the plain claim still pays 500 + 10, which makes 550.
TEST_F(ResultViewTest, AVideoClosedEarlyCreditsNothingAndThePlainClaimStaysOpen) {
    facade->settings.headless.advertSeconds = 30;
    view->UpdateMoney(10);
    view->OnLoadDone();
    WaitForVideo();
    view->btnRV->OnRVUpdate();
    view->btnRV->OnClick();
    Step(2);
    ASSERT_TRUE(CloseAdvert());
    Step(2);
    EXPECT_EQ(Balance(), 40);
    EXPECT_FALSE(game->isPreloadPlayNext);
    EXPECT_TRUE(Claims().empty());
    view->OnNextLevel();
    EXPECT_EQ(Balance(), 40 + 510);
}

TEST_F(ResultViewTest, TheShowcaseCharacterDancesAfterAWinIsSadAfterALossAndLeavesWithTheClaim) {
    // The showcase is an object of its own, reached through CharacterDancing::Instance, so it has
    // to exist before the screen sets its result.
    engine::SceneObject* stage =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Runner/Showcase"));
    ASSERT_NE(stage, nullptr);
    auto* showcase = stage->GetComponent<CharacterDancing>();
    ASSERT_EQ(CharacterDancing::Instance(), showcase);
    engine::SceneObject& character = *showcase->objCharacter;
    EXPECT_FALSE(character.ActiveSelf()) << "hidden until a screen shows it";
    const struct {
        bool isWin;
        const char* state;
    } cases[] = {{false, "Sad"}, {true, "Dance"}};
    // The win follows the loss with no hiding between them, so this also covers the change from
    // one state to the other. The two steps give the animator time to enter the state.
    for (const auto& c : cases) {
        view->SetWinLose(c.isWin);
        EXPECT_TRUE(character.ActiveSelf());
        EXPECT_TRUE(showcase->camObject->ActiveSelf()) << "its camera draws it";
        Step(2);
        EXPECT_TRUE(showcase->animator->GetCurrentStateInfo().IsName(c.state)) << c.state;
    }
    view->UpdateMoney(0);
    view->OnLoadDone();
    // The claim hides the character and its camera at once; no frame is run before the checks.
    view->OnNextLevel();
    EXPECT_FALSE(character.ActiveSelf());
    EXPECT_FALSE(showcase->camObject->ActiveSelf());
}

}  // namespace
}  // namespace game_test
