// The mood bubble from its template: the busy test around the show animation and the odds of
// its random moods.
#include "game/ui/emoji.h"

#include <map>
#include <string>

#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/template.h"
#include "tests/game/ui/screens_test_support.h"

namespace game_test {
namespace {

// Works on one bubble made straight from its template, with no view pushed. The tests compare
// sprites through Shown, so they check the picture the player sees and not only the stored mood.
class EmojiTest : public ScreensTest {
protected:
    EmojiTest() {
        engine::SceneObject* bubble =
            engine::Instantiate(engine::Resources::Load<engine::Template>("UI/Widgets/Emoji"));
        emoji = bubble ? bubble->GetComponent<Emoji>() : nullptr;
        // A gtest fatal assertion can't be used in a constructor, so a missing widget is reported
        // here and the fixture carries on with a null pointer.
        EXPECT_NE(emoji, nullptr);
        Frames(1);
    }
    // What the bubble shows: a mood's name, "angry extra", "happy extra" or "none".
    std::string Shown() const {
        const auto shown = emoji->_sprireRender->sprite;
        // The names follow the order of _listEmoji, because the index found there picks the name.
        // A mood added to the template needs its name at the same position.
        static const char* moods[] = {"GOOD", "SICK", "ANGRY", "SCARE", "HAPPY"};
        for (size_t i = 0; i < emoji->_listEmoji.size(); ++i)
            if (shown == emoji->_listEmoji[i]) return moods[i];
        for (const auto& sprite : emoji->_listAngry)
            if (shown == sprite) return "angry extra";
        for (const auto& sprite : emoji->_listHappy)
            if (shown == sprite) return "happy extra";
        return "none";
    }
    // The share of each outcome of `draw` over many free bubbles.
    template <class Draw>
    std::map<std::string, double> Shares(Draw draw, int times = 4000) {
        // Each draw adds 1/4000 = 0.00025 by default, so the shares sum to 1. An outcome that
        // never came up has no key, which the size check in the odds test relies on.
        std::map<std::string, double> shares;
        for (int i = 0; i < times; ++i) {
            draw();
            shares[Shown()] += 1.0 / times;
            // Frees the bubble by hand in place of running frames. Left busy, it would ignore the
            // other draws and the first outcome would take the whole share.
            emoji->OnAnimationDone();
        }
        return shares;
    }

    Emoji* emoji = nullptr;
};

TEST_F(EmojiTest, AShowingBubbleIgnoresRequestsUntilItsShowEnds) {
    emoji->SetEmoji(EMOJISTATUS::SICK);
    EXPECT_TRUE(emoji->IsAnimation());
    EXPECT_EQ(Shown(), "SICK");
    emoji->SetEmoji(EMOJISTATUS::ANGRY);
    emoji->OnRandomEmoji();
    emoji->isNewEmoji = false;
    emoji->OnRandomHappy();
    emoji->OnRandomAngry();
    EXPECT_EQ(Shown(), "SICK");
    // Nothing calls OnAnimationDone here, so the flag can clear only by the clip running out
    // within these frames.
    Frames(60);
    EXPECT_FALSE(emoji->IsAnimation()) << "the show clip's end frees it";
    EXPECT_EQ(emoji->GetTransform().LocalScale().x, 1.0f) << "and it stays up";
    emoji->SetEmoji(EMOJISTATUS::SCARE);
    EXPECT_EQ(Shown(), "SCARE");
}

TEST_F(EmojiTest, AMoodTheBubbleHasNoPictureForIsLoggedAndLeavesItFree) {
    emoji->SetEmoji(static_cast<EMOJISTATUS>(7));
    EXPECT_FALSE(emoji->IsAnimation());
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no sprite for mood 7"));
}

// The end of the show clip is what normally frees the bubble. With no animator there is no such
// end, so the request itself must not leave the busy flag set.
TEST_F(EmojiTest, ABubbleWithoutItsAnimatorIsLoggedAndNeverStaysBusy) {
    emoji->_animEmoji = nullptr;
    emoji->SetEmoji(EMOJISTATUS::SICK);
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no _animEmoji"));
    EXPECT_FALSE(emoji->IsAnimation());
    emoji->SetEmoji(EMOJISTATUS::SCARE);
    EXPECT_EQ(Shown(), "SCARE") << "a later mood still shows";
}

TEST_F(EmojiTest, TheRandomMoodsFollowTheirOdds) {
    struct Case {
        const char* draw;
        bool isNewEmoji;
        std::map<std::string, double> shares;
    };
    // Without extras an angry draw gives ANGRY 0.35 and splits the other 0.65 by 0.7 and 0.3:
    // 0.455 SICK and 0.195 SCARE. With extras 0.3 goes to them first and the rest shrinks by 0.7,
    // so ANGRY becomes 0.245. The "any" draw takes its extras from the angry list alone.
    const Case cases[] = {
        {"angry", false, {{"ANGRY", 0.35}, {"SICK", 0.455}, {"SCARE", 0.195}}},
        {"angry", true, {{"ANGRY", 0.245}, {"SICK", 0.3185}, {"SCARE", 0.1365}, {"angry extra", 0.3}}},
        {"happy", false, {{"GOOD", 0.5}, {"HAPPY", 0.5}}},
        {"happy", true, {{"GOOD", 0.35}, {"HAPPY", 0.35}, {"happy extra", 0.3}}},
        {"any",
         true,
         {{"GOOD", 0.14},
          {"SICK", 0.14},
          {"ANGRY", 0.14},
          {"SCARE", 0.14},
          {"HAPPY", 0.14},
          {"angry extra", 0.3}}},
        {"any", false, {{"GOOD", 0.2}, {"SICK", 0.2}, {"ANGRY", 0.2}, {"SCARE", 0.2}, {"HAPPY", 0.2}}},
    };
    for (const Case& c : cases) {
        // Seeding again for each row keeps its result the same from run to run and independent of
        // the rows before it.
        engine::Random::InitState(42);
        emoji->isNewEmoji = c.isNewEmoji;
        // Copied into a string so that the comparisons below look at the text; on the plain
        // pointer they would compare addresses.
        const std::string draw = c.draw;
        const auto shares = Shares([this, &draw] {
            if (draw == "angry") emoji->OnRandomAngry();
            if (draw == "happy") emoji->OnRandomHappy();
            if (draw == "any") emoji->OnRandomEmoji();
        });
        const std::string label = draw + (c.isNewEmoji ? " with extras" : " without extras");
        EXPECT_EQ(shares.size(), c.shares.size()) << label << ": nothing else is shown";
        for (const auto& [shown, share] : c.shares) {
            ASSERT_TRUE(shares.count(shown)) << label << ": never " << shown;
            // For a share of 0.5 over 4000 draws the standard deviation is about 0.008, so 0.025
            // leaves roughly three of them.
            EXPECT_NEAR(shares.at(shown), share, 0.025) << label << ": " << shown;
        }
    }
}

}  // namespace
}  // namespace game_test
