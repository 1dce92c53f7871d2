// The shop from its template over the game's generated themes: its columns, the theme buttons'
// prices, buying and wearing a theme, the stored choice across a restart; the theme on a
// character's materials; the showcase character's close-up.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/stored_settings.h"
#include "engine/core/template.h"
#include "engine/physics/physics_types.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/offline_data.h"
#include "game/economy/character_dancing.h"
#include "game/economy/character_theme.h"
#include "game/economy/shop_column_item.h"
#include "game/economy/shop_view.h"
#include "game/economy/theme_ownership.h"
#include "game/platform/basic_event_listener.h"
#include "game/platform/int_event_listener.h"
#include "game/runner/runner_types.h"
#include "game/visuals/visuals_types.h"
#include "tests/game/ui/screens_test_support.h"

namespace game_test {
namespace {

using Store = GeneralGame::OfflineData;
using Press = ThemeOwnership::Press;

// Two listeners record what the shop does: each raised theme ID is appended to `raised`, and each
// time the balance falls short `outOfMoney` goes up by one. Tests that press more than once can
// therefore check order and repeats, and a test that loops over cases has to reset both by hand.
class ShopTest : public ScreensTest {
protected:
    ShopTest() {
        shop = engine::Resources::Load<ShopData>("Shop/ShopData");
        EXPECT_TRUE(shop && shop->ChangeThemeEvent);
        auto* changes = engine::SceneObject::Create("Changes")->AddComponent<Quillo::IntEventListener>();
        changes->Event = shop->ChangeThemeEvent;
        changes->OnDisable();  // registered again now that it has its event
        changes->OnEnable();
        changes->Response.AddListener([this](int id) { raised.push_back(id); });
        // The game's own event, which the shop's money counter listens to.
        meta->OutofMoney = engine::Resources::Load<Quillo::BasicEvent>("Economy/OutOfMoneyEvent");
        auto* broke = engine::SceneObject::Create("Broke")->AddComponent<Quillo::BasicEventListener>();
        broke->Event = meta->OutofMoney;
        // The same re-registration as for the theme listener: the component was enabled before it
        // had an event to listen to.
        broke->OnDisable();
        broke->OnEnable();
        broke->Response.AddListener([this] { ++outOfMoney; });
    }

    // Pushes the shop view and throws away the trace gathered so far, so a later
    // `TakeTrace("purchase")` holds just what happened after the opening.
    ShopView* Open() {
        auto* view = dynamic_cast<ShopView*>(PushNow("UI/Views/ShopView"));
        EXPECT_NE(view, nullptr);
        TakeTrace();
        return view;
    }
    // Reads the object's own active flag, not whether its parents are active. A null reference
    // counts as hidden.
    static bool Shown(const engine::Ref<engine::SceneObject>& object) {
        return object && object->ActiveSelf();
    }
    // Asks the shop data again on each call, so a value written straight into the store shows up
    // here without an event or an open view.
    int Worn() const { return shop->GetCurrentTheme().ID; }

    std::shared_ptr<ShopData> shop;
    std::vector<int> raised;
    int outOfMoney = 0;
};

TEST_F(ShopTest, FiveThemesFillThreeColumnsTwoByTwo) {
    ASSERT_EQ(shop->listTheme.size(), 5u);
    ShopView* view = Open();
    const engine::Transform& content = view->tfContent->GetTransform();
    ASSERT_EQ(content.ChildCount(), 3u);
    // Five themes at two per column need three columns, and the last one is half full: theme 4 in
    // its first slot, nothing in its second.
    const struct {
        int first, second;  // -1: the slot is hidden
    } columns[] = {{0, 1}, {2, 3}, {4, -1}};
    for (size_t c = 0; c < 3; ++c) {
        auto* column = content.Child(c)->GetSceneObject().GetComponent<ShopColumnItem>();
        ASSERT_NE(column, nullptr);
        BtnShopItem* slots[] = {column->btnShop1.Get(), column->btnShop2.Get()};
        const int ids[] = {columns[c].first, columns[c].second};
        for (int s = 0; s < 2; ++s) {
            ASSERT_NE(slots[s], nullptr);
            EXPECT_EQ(slots[s]->GetSceneObject().ActiveSelf(), ids[s] >= 0)
                << "column " << c << " slot " << s;
            // A hidden slot has no theme to compare with, and -1 must not reach the index into
            // `listTheme` below.
            if (ids[s] < 0) continue;
            EXPECT_EQ(slots[s]->GetID(), ids[s]);
            EXPECT_EQ(slots[s]->imgAvatar->sprite, shop->listTheme[static_cast<size_t>(ids[s])].avatar);
        }
    }
}

TEST_F(ShopTest, AThemeButtonShowsItsPriceAsPlainDigitsAndAPressLogsItsID) {
    ShopView* view = Open();
    BtnShopItem* button = view->Buttons().at(3).Get();
    // A default item stands in for the theme's own data, so the text can be checked against a
    // known price of 2000. It must come out without a separator or currency sign.
    ShopDataItem item;
    EXPECT_EQ(item.price, 2000);
    button->OnSetData(item, 3);
    EXPECT_EQ(button->txtPrice->text, "2000");
    // With the handler gone the press has nowhere to go, yet `OnClickMe` must still cope with the
    // empty handler and log the ID that `OnSetData` was given.
    button->onPressed = nullptr;
    button->OnClickMe();
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "Click 3"));
}

TEST_F(ShopTest, APressBuysAtTheUnlockPriceWhenTheBalancePaysAndChangesNothingWhenItCannot) {
    // The price follows the number of unlocks so far, not the theme pressed: theme 4 costs 100 as
    // the first unlock, theme 3 costs 2100 as the second. The rows sit on both sides of each
    // limit: 100 pays and 99 does not, 2100 pays and 2099 does not.
    const struct {
        int balance, unlocked, press;
        Press outcome;
        int balanceAfter, unlockedAfter, wornAfter;
    } cases[] = {
        {150, 0, 1, Press::BOUGHT, 50, 1, 1},  // the first unlock costs 100
        {100, 0, 4, Press::BOUGHT, 0, 1, 4},   // exactly enough
        {99, 0, 1, Press::NOT_ENOUGH_MONEY, 99, 0, 0},
        {2100, 1, 3, Press::BOUGHT, 0, 2, 3},  // the second costs 2100, whichever theme
        {2099, 1, 3, Press::NOT_ENOUGH_MONEY, 2099, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        // The rows share one store. Without this, theme 1 bought in the first row would still be
        // owned in the third, where the press has to be refused. With no stored choice the worn
        // theme is 0, which is what the refused rows expect afterwards.
        for (const char* key : {ThemeOwnership::SHOP_OWNED, ThemeOwnership::SHOP_WORN}) Store::ClearKey(key);
        Store::SetInt("SAVE_MONEY", c.balance);
        // The unlock count is stored apart from the list of owned themes, so a row can start at
        // the second price while owning nothing but the first theme.
        Store::SetInt("ITEMUNLOCK", c.unlocked);
        raised.clear();
        outOfMoney = 0;
        ShopView* view = Open();
        BtnShopItem* button = view->Buttons().at(static_cast<size_t>(c.press)).Get();
        const bool pays = c.outcome == Press::BOUGHT;
        // Must be read before the press, because buying swaps the price for the worn mark.
        EXPECT_EQ(button->txtPrice->text, std::to_string(meta->GetCurrentPrice(c.unlocked)))
            << "an unowned theme shows what a press pays";
        button->OnClickMe();
        EXPECT_EQ(meta->Money(), c.balanceAfter);
        EXPECT_EQ(meta->UnlockCount(), c.unlockedAfter);
        EXPECT_EQ(Worn(), c.wornAfter);
        EXPECT_EQ(outOfMoney, pays ? 0 : 1);
        // The animator changes state as frames run, so the shake cannot be seen right after the
        // press.
        Frames(2);
        auto* counter = engine::SceneObject::Find("UI/Foreground/ShopView/Content/TopBar/Money/Amount");
        ASSERT_NE(counter, nullptr);
        EXPECT_EQ(counter->GetComponent<engine::Animator>()->GetCurrentStateInfo().IsName("Shake"), !pays)
            << "the balance shakes when it cannot pay";
        // A purchase raises the change event exactly once with the new ID, and a refused press
        // raises nothing.
        EXPECT_EQ(raised, pays ? std::vector<int>{c.press} : std::vector<int>{});
        EXPECT_EQ(ThemeOwnership::IsOwned(*shop, c.press), pays);
        EXPECT_EQ(Shown(button->objWorn), pays);
        EXPECT_EQ(Shown(button->objPrice), !pays);
        const auto purchases = TakeTrace("purchase");
        ASSERT_EQ(purchases.size(), pays ? 1u : 0u);
        if (pays) {
            EXPECT_EQ(purchases[0]["id"], c.press);
            // The traced price has to equal what really left the balance, such as 150 - 50 = 100
            // in the first row.
            EXPECT_EQ(purchases[0]["price"], c.balance - c.balanceAfter);
            EXPECT_EQ(purchases[0]["money"], c.balanceAfter);
        }
        // Closes the view so that the next round opens the shop afresh on the store values set for
        // that round.
        PopNow();
    }
}

TEST_F(ShopTest, AnOwnedThemeIsWornWithoutPayingAndTheFirstIsOwnedFromTheStart) {
    // Enough to pay the first unlock price of 100 many times over, so a press that wrongly charged
    // for an owned theme would show in the balance and the unlock count below.
    Store::SetInt("SAVE_MONEY", 5000);
    // The store lists theme 2 alone. Theme 0 is left out on purpose, as it has to count as owned
    // without being listed.
    Store::SetString(ThemeOwnership::SHOP_OWNED, "2");
    ShopView* view = Open();
    const auto& buttons = view->Buttons();
    EXPECT_TRUE(Shown(buttons[0]->objWorn)) << "nothing worn yet: the first theme";
    EXPECT_TRUE(Shown(buttons[2]->objOwned));
    EXPECT_FALSE(Shown(buttons[2]->objPrice));
    // Going to 0 and back to 2 shows that taking a theme off does not lose it. After each press
    // exactly one button may carry the worn mark.
    for (int press : {2, 0, 2}) {
        buttons[static_cast<size_t>(press)]->OnClickMe();
        EXPECT_EQ(Worn(), press);
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(Shown(buttons[i]->objWorn), static_cast<int>(i) == press) << i;
    }
    EXPECT_EQ(meta->Money(), 5000);
    EXPECT_EQ(meta->UnlockCount(), 0);
    EXPECT_EQ(raised, (std::vector<int>{2, 0, 2}));
    EXPECT_TRUE(TakeTrace("purchase").empty());
}

TEST_F(ShopTest, TheWornThemeSurvivesARestartAndAStoredValueThatNamesNoneWearsTheFirst) {
    // Exactly the first unlock price, so the balance after the restart has to be 0.
    Store::SetInt("SAVE_MONEY", 100);
    Open()->Buttons().at(3)->OnClickMe();
    // Closing the settings and opening them again from the same folder stands for a restart: the
    // choice and the balance must come back from disk, not from memory.
    engine::StoredSettings::Current().Close();
    engine::StoredSettings::Current().Open(data.path / "store");
    EXPECT_EQ(Worn(), 3);
    EXPECT_EQ(meta->Money(), 0);

    // The first three rows have a worn value that cannot be used: text instead of a number, ID 7
    // when the themes run from 0 to 4, and theme 2, which exists but is not owned. The last row's
    // worn value is good, but its owned list has a broken entry and an empty one. Those are passed
    // over and theme 3 is still found.
    const struct {
        const char* owned;
        const char* wornText;  // stored as a string: not an ID
        int worn;
    } bad[] = {{"3", "three", 0}, {"3", nullptr, 7}, {"3", nullptr, 2}, {"x,,3", nullptr, 3}};
    for (const auto& c : bad) {
        // Emptied per row, otherwise an error logged for an earlier row would satisfy the check
        // for this one.
        log.lines.clear();
        Store::SetString(ThemeOwnership::SHOP_OWNED, c.owned);
        if (c.wornText)
            Store::SetString(ThemeOwnership::SHOP_WORN, c.wornText);
        else
            Store::SetInt(ThemeOwnership::SHOP_WORN, c.worn);
        // True for the last row alone, where the owned list is at fault rather than the worn ID.
        // The error must name the key that holds the bad value.
        const bool named = c.worn == 3;
        EXPECT_EQ(Worn(), named ? 3 : 0) << c.owned << " " << c.worn;
        EXPECT_TRUE(Logged(engine::LogLevel::Error, named ? "SHOP_OWNED" : "SHOP_WORN", "[Shop]"));
        // Reading the theme must not repair the store: the damaged text stays as it was written.
        EXPECT_EQ(Store::GetString(ThemeOwnership::SHOP_OWNED), c.owned) << "kept until the next choice";
    }
}

TEST_F(ShopTest, ACharacterWearsTheCurrentThemeOnItsOwnMaterialCopies) {
    Store::SetString(ThemeOwnership::SHOP_OWNED, "4");
    Store::SetInt(ThemeOwnership::SHOP_WORN, 4);
    const auto material = [](const char* name) {
        return engine::Resources::Load<engine::Material>(std::string("Runner/Materials/") + name);
    };
    auto* object = engine::SceneObject::Create("Runner");
    // The object stays inactive until the renderers and the shop data are assigned, so
    // `CharacterTheme` finds its references in place when `SetActive(true)` brings it to life.
    object->SetActive(false);
    auto part = [object](const char* name) {
        return engine::SceneObject::Create(name, &object->GetTransform())
            ->AddComponent<engine::MeshRenderer>();
    };
    engine::MeshRenderer* body = part("Body");
    // The order matters: slot 0 takes the theme's body texture and slot 1 its head texture. The
    // eyes take the head texture too.
    body->SetSharedMaterials({material("ThemeBody"), material("ThemeHead")});
    engine::MeshRenderer* eyes = part("Eyes");
    eyes->SetSharedMaterial(material("ThemeEyes"));
    engine::MeshRenderer* hair = part("Hair");
    hair->SetSharedMaterial(material("Hair"));
    auto* theme = object->AddComponent<CharacterTheme>();
    theme->bodyRender = body;
    theme->eyesRender = eyes;
    theme->hairdRender = hair;
    theme->shopData = shop;
    object->SetActive(true);

    const ShopDataItem& night = shop->listTheme[4];
    const char* texture = CharacterTheme::MAIN_TEXTURE;
    EXPECT_EQ(body->SharedMaterials()[0]->GetTexture(texture), night.textureBody);
    EXPECT_EQ(body->SharedMaterials()[1]->GetTexture(texture), night.textureHead);
    EXPECT_EQ(eyes->SharedMaterial()->GetTexture(texture), night.textureHead);
    EXPECT_EQ(hair->SharedMaterial()->GetColor(CharacterTheme::COLOR), night.hairColor);
    EXPECT_EQ(hair->SharedMaterial()->GetColor(CharacterTheme::SHADE_COLOR), night.hairColorShadow);
    // The theme is written to copies that belong to these renderers. Written to the shared
    // materials, it would change whatever else uses them.
    EXPECT_TRUE(body->HasOwnMaterial(0) && body->HasOwnMaterial(1) && eyes->HasOwnMaterial() &&
                hair->HasOwnMaterial());
    // Loading the material by name again reaches the shared one, which would carry the night
    // texture if the theme had been written to it.
    EXPECT_NE(material("ThemeBody")->GetTexture(texture), night.textureBody) << "the shared one is untouched";
    EXPECT_NE(material("Hair")->GetColor(CharacterTheme::COLOR), night.hairColor);

    // A direct write to the store raises no change event, so `OnChangeTheme` is called by hand. It
    // has to read the stored choice again and replace the textures set earlier.
    Store::SetInt(ThemeOwnership::SHOP_WORN, 0);
    theme->OnChangeTheme();
    EXPECT_EQ(body->SharedMaterials()[0]->GetTexture(texture), shop->listTheme[0].textureBody);
}

TEST_F(ShopTest, TheRunnerMadeForTheNextLevelWearsTheThemeBoughtBefore) {
    // The runner's template holds components from these modules, so their types are registered
    // before it is loaded and instantiated.
    engine::RegisterPhysicsTypes();
    game_visuals::RegisterVisualsTypes();
    Drizzle::RegisterRunnerTypes();
    Store::SetInt("SAVE_MONEY", 100);
    Open()->Buttons().at(2)->OnClickMe();
    // This runner is made after the purchase and so never hears the change event. It has to pick
    // up the stored theme as it comes to life.
    engine::SceneObject* runner =
        engine::Instantiate(engine::Resources::Load<engine::Template>("Runner/Character"));
    ASSERT_NE(runner, nullptr);
    auto* theme = runner->GetComponent<CharacterTheme>();
    ASSERT_TRUE(theme && theme->bodyRender && theme->eyesRender && theme->hairdRender);
    const ShopDataItem& berry = shop->listTheme[2];
    const auto& body = theme->bodyRender->SharedMaterials();
    ASSERT_EQ(body.size(), 2u) << "the shirt and the head";
    EXPECT_EQ(body[0]->GetTexture(CharacterTheme::MAIN_TEXTURE), berry.textureBody);
    EXPECT_EQ(body[1]->GetTexture(CharacterTheme::MAIN_TEXTURE), berry.textureHead);
    EXPECT_EQ(theme->hairdRender->SharedMaterial()->GetColor(CharacterTheme::COLOR), berry.hairColor);
}

// Builds a small showcase around the shop fixture, with a character holding an animated model and
// a separate camera. The starting placement differs from the shop's close-up in position, scale
// and angles, so a value that is not restored shows up in `ExpectHome`.
class ShowcaseTest : public ShopTest {
protected:
    ShowcaseTest() {
        auto* object = engine::SceneObject::Create("CharacterDancing");
        // Kept inactive until the placement and the references below are set, so the showcase does
        // not start on half-built objects.
        object->SetActive(false);
        character = engine::SceneObject::Create("Character", &object->GetTransform());
        character->GetTransform().SetLocalPosition(HOME_POSITION);
        character->GetTransform().SetLocalScale({2, 2, 2});
        // As on the runner, the animations move a model under the object the showcase places.
        auto* animator = engine::SceneObject::Create("Model", &character->GetTransform())
                             ->AddComponent<engine::Animator>();
        animator->controller = engine::Resources::Load<engine::AnimatorController>("Runner/Anim/Runner");
        camera = engine::SceneObject::Create("Camera");
        camera->GetTransform().SetPosition(HOME_CAMERA);
        camera->GetTransform().SetLocalEulerAngles({10, 20, 0});
        showcase = object->AddComponent<CharacterDancing>();
        showcase->objCharacter = character;
        showcase->camObject = camera;
        showcase->animator = animator;
        object->SetActive(true);
    }
    // Both are used in the constructor's body although they are declared after it: default member
    // initialisers run before that body.
    const engine::Vec3 HOME_POSITION{1, 0, -3};
    const engine::Vec3 HOME_CAMERA{0, 2, -8};

    // Compares each axis on its own with a small tolerance, since angles and positions that pass
    // through float arithmetic need not come back bit for bit.
    static void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
    }
    void ExpectHome() const {
        ExpectNear(character->GetTransform().LocalPosition(), HOME_POSITION, "character at home");
        ExpectNear(character->GetTransform().LocalScale(), {2, 2, 2}, "home scale");
        ExpectNear(camera->GetTransform().Position(), HOME_CAMERA, "camera at home");
        ExpectNear(camera->GetTransform().LocalEulerAngles(), {10, 20, 0}, "home angles");
    }

    engine::SceneObject* character = nullptr;
    engine::SceneObject* camera = nullptr;
    CharacterDancing* showcase = nullptr;
};

TEST_F(ShowcaseTest, TheShopShowsTheCloseUpAndClosingItRestoresTheHomeArrangementHidden) {
    EXPECT_FALSE(character->ActiveSelf()) << "hidden from its creation";
    EXPECT_FALSE(camera->ActiveSelf());
    // The test never calls the showcase itself. Opening the shop view alone has to bring out the
    // character and the camera and move both into the close-up.
    ShopView* view = Open();
    EXPECT_TRUE(character->ActiveSelf());
    EXPECT_TRUE(camera->ActiveSelf());
    ExpectNear(camera->GetTransform().Position(), {0, 4.48f, 0}, "shop camera");
    ExpectNear(camera->GetTransform().LocalEulerAngles(), {30, 0, 0}, "shop angles");
    ExpectNear(character->GetTransform().LocalPosition(), {0, 2.23f, 5}, "shop position");
    ExpectNear(character->GetTransform().LocalScale(), {9.5f, 9.5f, 9.5f}, "shop scale");
    // The second call comes while the first close is still under way and must have no further
    // effect.
    view->OnClose();
    view->OnClose();
    // Closing takes some frames. The limit of 120 makes a close that never finishes fail the
    // checks below instead of hanging the test.
    for (int i = 0; i < 120 && !manager->IsReady(); ++i) Frames(1);
    EXPECT_EQ(Count(), 0u) << "closed once";
    EXPECT_FALSE(character->ActiveSelf());
    EXPECT_FALSE(camera->ActiveSelf());
    // The placement is restored even though both objects are hidden, so whoever shows them next
    // starts from home.
    ExpectHome();
}

TEST_F(ShowcaseTest, OnShowPutsTheCharacterHomeAndDancesAfterAWinOrIsSadAfterALoss) {
    // The win comes back as the third row to show that the sad state can be left again for the
    // dance.
    const struct {
        bool isWin;
        const char* state;
    } cases[] = {{true, "Dance"}, {false, "Sad"}, {true, "Dance"}};
    for (const auto& c : cases) {
        // Moves the character and camera into the close-up first. Otherwise they would already be
        // at home and `ExpectHome` would prove nothing about `OnShow`.
        showcase->OnShop(true);
        showcase->OnShow(true, c.isWin);
        ExpectHome();
        EXPECT_TRUE(character->ActiveSelf());
        Frames(2);
        EXPECT_TRUE(showcase->animator->GetCurrentStateInfo().IsName(c.state)) << c.state;
    }
    // The first argument decides visibility: even with a win, `false` hides both objects.
    showcase->OnShow(false, true);
    EXPECT_FALSE(character->ActiveSelf());
    EXPECT_FALSE(camera->ActiveSelf());
}

}  // namespace
}  // namespace game_test
