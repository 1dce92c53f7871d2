/*
 * Checks the components that fill labels with the text, font, size and material of the current
 * language. A component refreshes its label when it is enabled and, once its Start has joined the
 * hub's event, on each dispatched language change, even while inactive. Loading a language and
 * telling the labels are separate steps, so a test that switches must also dispatch before it
 * looks at the result. The tests also cover missing ids, labels and outline materials, the
 * calculator question's number format, and the absence of the hub or the localization component.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/material.h"
#include "engine/text/font_asset.h"
#include "engine/ui/label.h"
#include "game/localization/auto_load_font.h"
#include "game/localization/auto_load_font_ugui.h"
#include "game/localization/auto_load_localization.h"
#include "game/localization/auto_load_localization_ugui.h"
#include "game/localization/calculator_question_localization.h"
#include "localization_test_support.h"

namespace {

using engine::Label;
using engine::LogLevel;
using engine::SceneObject;

class LocalizedLabels : public localization_test::LocalizationTest {
protected:
    // Every test starts in English, which the expected texts and fonts rely on.
    LocalizedLabels() { Switch("EN"); }

    LanguageInfo& Info(const std::string& code) { return localization->languageData->GetLanguageInfo(code); }

    // A canvas label filled by a text and a font component.
    Label* CanvasLabel(const std::string& name, const std::string& id, FONT_SIZE size = FONT_SIZE::LARGE,
                       bool active = true) {
        SceneObject* object = SceneObject::Create(name, scene);
        // Built inactive so that the ids and label references are in place before the first
        // OnEnable. On an active object the refresh would run as soon as each component is added,
        // with nothing set yet.
        object->SetActive(false);
        Label* label = object->AddComponent<Label>();
        auto* text = object->AddComponent<AutoLoadLocalizationUGUI>();
        text->String_ID = id;
        text->UpdateText = label;
        auto* font = object->AddComponent<AutoLoadFontUGUI>();
        font->UpdateText = label;
        font->fontSize = size;
        object->SetActive(active);
        return label;
    }
    void SwitchAndDispatch(const std::string& language) {
        Switch(language);
        hub->DispatchLanguageChanged();
    }
};

TEST_F(LocalizedLabels, RefreshWhenEnabledAndWhenTheLanguageChanges) {
    Label* label = CanvasLabel("Title", "TITLE");
    EXPECT_EQ(label->text, "Drizzle");
    EXPECT_EQ(label->font, Info("EN").RegularFont);
    EXPECT_EQ(label->fontSize, 70);
    EXPECT_EQ(label->fontMaterial, Info("EN").RegularMaterial);
    Frames(1);  // Start registers both components
    // Two for one label: its text and its font component register separately. Enabling alone
    // refreshes a label but does not register it.
    EXPECT_EQ(hub->LanguageChangedEvents.Count(), 2u);

    Switch("JP");  // loaded, but labels wait to be told
    EXPECT_EQ(label->text, "Drizzle");
    hub->DispatchLanguageChanged();
    EXPECT_EQ(label->text, "ドリズル");
    ASSERT_NE(label->font, nullptr);
    EXPECT_EQ(label->font, Info("JP").RegularFont);
    EXPECT_EQ(label->fontSize, 64);  // the Japanese LARGE
    EXPECT_EQ(label->fontMaterial, Info("JP").RegularMaterial);
}

TEST_F(LocalizedLabels, RegisteredLabelsRefreshWhileInactive) {
    Label* hidden = CanvasLabel("Hidden", "PLAY", FONT_SIZE::SMALL);
    Frames(1);
    // Turning the object off does not take its components out of the event, so the dispatch below
    // still reaches them.
    hidden->GetSceneObject().SetActive(false);
    // Never active: never registered, so only its first enable fills it.
    Label* unseen = CanvasLabel("Unseen", "PLAY", FONT_SIZE::SMALL, false);
    // A marker that any refresh would overwrite. It survives the switch to Japanese and goes at
    // the first enable.
    unseen->text = "untouched";
    Frames(1);

    SwitchAndDispatch("JP");
    EXPECT_EQ(hidden->text, "プレイ");
    EXPECT_EQ(hidden->font, Info("JP").RegularFont);
    EXPECT_EQ(hidden->fontSize, 37);
    EXPECT_EQ(unseen->text, "untouched");

    unseen->GetSceneObject().SetActive(true);
    EXPECT_EQ(unseen->text, "プレイ");
    EXPECT_EQ(unseen->fontSize, 37);
}

TEST_F(LocalizedLabels, CanvasLabelInCapitals) {
    Switch("FR");
    Label* label = CanvasLabel("Prize", "UPPER");
    label->GetSceneObject().GetComponent<AutoLoadLocalizationUGUI>()->isUpperCase = true;
    // Setting the flag refreshes nothing by itself, and the label was already filled when it was
    // created.
    label->GetSceneObject().GetComponent<AutoLoadLocalizationUGUI>()->OnEnable();
    // The accented letters are raised too, while the sprite tag stays in lower case, since
    // changing it could break the markup.
    EXPECT_EQ(label->text, "ÉTÉ <sprite name=\"money\"> À GAGNER");
    Label* plain = CanvasLabel("Plain", "UPPER");
    EXPECT_EQ(plain->text, "Été <sprite name=\"money\"> à gagner");
}

TEST_F(LocalizedLabels, MissingIdShowsTheIdAndBlankTextKeepsTheLabel) {
    EXPECT_EQ(CanvasLabel("Missing", "NOT_IN_TABLE")->text, "NOT_IN_TABLE");
    // A blank id is skipped, not looked up: a failed lookup would put the id itself on the label
    // and wipe out the previous text.
    for (const char* id : {"", "   "}) {
        SceneObject* object = SceneObject::Create("Blank", scene);
        object->SetActive(false);
        Label* label = object->AddComponent<Label>();
        label->text = "previous";
        object->AddComponent<AutoLoadLocalizationUGUI>()->String_ID = id;
        object->SetActive(true);
        EXPECT_EQ(label->text, "previous") << "id '" << id << "'";
    }
}

TEST_F(LocalizedLabels, MissingLabelIsReportedAndTakenFromTheObject) {
    SceneObject* object = SceneObject::Create("Sign", scene);
    object->SetActive(false);
    Label* label = object->AddComponent<Label>();
    // UpdateText is left unset on purpose. The component warns, takes the Label on its own object
    // and keeps the reference.
    auto* text = object->AddComponent<AutoLoadLocalization>();
    text->String_ID = "TITLE";
    object->SetActive(true);
    EXPECT_TRUE(Logged(LogLevel::Warning, "Missing update text for object: Sign", Quillo::Logger::TAG));
    EXPECT_EQ(label->text, "Drizzle");
    EXPECT_EQ(text->UpdateText.Get(), label);
    // The world-space font component repairs its reference silently.
    auto* font = object->AddComponent<AutoLoadFont>();
    EXPECT_EQ(font->UpdateText.Get(), label);
    // Counts over the whole log, after both components have repaired their references. Exactly one
    // warning may be there, the one from the text component.
    int reported = 0;
    for (const std::string& w : log.Warnings())
        reported += w.find("Missing update text") != std::string::npos;
    EXPECT_EQ(reported, 1);
}

TEST_F(LocalizedLabels, OutlinedLabelKeepsItsMaterialWhenTheLanguageHasNoOutline) {
    SceneObject* object = SceneObject::Create("Banner", scene);
    Label* outlined = object->AddComponent<Label>();
    auto* font = object->AddComponent<AutoLoadFont>();
    font->UpdateText = outlined;
    font->IsOutlineText = true;
    // The object was active from the start, so the component was enabled before its label and
    // outline flag were set. The refresh is repeated by hand.
    font->OnEnable();
    Label* plain = CanvasLabel("Plain", "TITLE");
    Frames(1);
    ASSERT_NE(Info("EN").OutlineMaterial, nullptr);
    EXPECT_EQ(outlined->fontMaterial, Info("EN").OutlineMaterial);

    // Arabic comes without an outline material. The outlined label takes the new font but keeps
    // the English outline, while the plain label gets the Arabic material.
    SwitchAndDispatch("AR");
    EXPECT_EQ(outlined->font, Info("AR").RegularFont);
    EXPECT_EQ(outlined->fontMaterial, Info("EN").OutlineMaterial);
    EXPECT_EQ(plain->fontMaterial, Info("AR").RegularMaterial);

    // A language that has an outline replaces the kept one, so the fallback does not stick.
    SwitchAndDispatch("KR");
    EXPECT_EQ(outlined->fontMaterial, Info("KR").OutlineMaterial);
    EXPECT_EQ(outlined->fontMaterial->name, "NotoSansCJKKR Outline");
}

TEST_F(LocalizedLabels, CanvasFontOptions) {
    Label* fixed = CanvasLabel("Fixed", "TITLE");
    auto* font = fixed->GetSceneObject().GetComponent<AutoLoadFontUGUI>();
    // Set after the first refresh, which had already applied the English size. From here on only
    // the size is left alone; the font still follows the language.
    font->ShouldUpdateFontSize = false;
    fixed->fontSize = 33;
    Frames(1);
    SwitchAndDispatch("JP");
    EXPECT_EQ(fixed->fontSize, 33);
    EXPECT_EQ(fixed->font, Info("JP").RegularFont);

    // The canvas flavour expects its label: without one it reports and does nothing.
    font->UpdateText = nullptr;
    font->OnEnable();
    EXPECT_TRUE(
        Logged(LogLevel::Warning, "AutoLoadFontUGUI on Fixed has no UpdateText label", Localization::TAG));
}

TEST_F(LocalizedLabels, CalculatorQuestionFormatsItsNumbers) {
    SceneObject* object = SceneObject::Create("Question", scene);
    object->SetActive(false);
    Label* label = object->AddComponent<Label>();
    auto* question = object->AddComponent<CalculatorQuestionLocalization>();
    // The numbers are not set anywhere in this test, so the 1 and 2 in the text are the
    // component's defaults.
    question->String_ID = "QUESTION";
    question->UpdateText = label;
    object->SetActive(true);
    EXPECT_EQ(label->text, "1 + 2 = ?");
    Frames(1);
    SwitchAndDispatch("JP");  // the registered refresh is the override
    EXPECT_EQ(label->text, "1 + 2 = ？");

    question->String_ID = "TITLE";  // no numbers to put in: the text as it is
    question->OnEnable();
    EXPECT_EQ(label->text, "ドリズル");
}

TEST(CalculatorFormat, CompositeFormatWithTwoNumbers) {
    struct Case {
        const char* format;
        float first, second;
        const char* expected;  // null: refused
    };
    // Items may repeat, change order or be left out, and doubled braces stand for single ones.
    // Numbers print in short form: 0.1f gives 0.1 and 1e20f gives 1E+20. Index 2 is refused
    // because there are only two numbers, as are an open item, a lone closing brace and a space
    // before the index.
    const Case cases[] = {
        {"{0} + {1}", 1, 2, "1 + 2"},
        {"{1} - {0} = {1}", 1, 2, "2 - 1 = 2"},
        {"{0} x {1}", 2.5f, 0.1f, "2.5 x 0.1"},
        {"{0}", -3, 0, "-3"},
        {"{0}", 1e20f, 0, "1E+20"},
        {"{{0}} is {0}", 7, 0, "{0} is 7"},
        {"no numbers", 1, 2, "no numbers"},
        {"{2}", 1, 2, nullptr},
        {"{0", 1, 2, nullptr},
        {"stray } brace", 1, 2, nullptr},
        {"{ 0}", 1, 2, nullptr},
    };
    for (const Case& c : cases) {
        auto text = CalculatorQuestionLocalization::Format(c.format, c.first, c.second);
        // A refused format gives an empty result, not partly filled text, so the value may be read
        // only after this check.
        if (!c.expected) {
            EXPECT_FALSE(text) << c.format;
            continue;
        }
        ASSERT_TRUE(text) << c.format;
        EXPECT_EQ(*text, c.expected) << c.format;
    }
}

TEST_F(LocalizedLabels, DestroyedLabelLeavesTheEvent) {
    Label* label = CanvasLabel("Gone", "TITLE");
    Frames(1);
    EXPECT_EQ(hub->LanguageChangedEvents.Count(), 2u);
    // Both registrations have to go with the object, or the dispatch below would call into
    // destroyed components.
    SceneObject::DestroyImmediate(&label->GetSceneObject());
    EXPECT_EQ(hub->LanguageChangedEvents.Count(), 0u);
    SwitchAndDispatch("JP");  // nothing left to call
}

TEST_F(LocalizedLabels, WithoutHubOrLocalizationLabelsStillWork) {
    // Removed before the label exists, so Start has no event to join. The text still appears,
    // because enabling refreshes without the hub.
    SceneObject::DestroyImmediate(&hub->GetSceneObject());
    Label* label = CanvasLabel("Lonely", "TITLE");
    Frames(1);  // Start finds no hub to join
    EXPECT_EQ(label->text, "Drizzle");

    auto before = label->font;
    SceneObject::DestroyImmediate(&localization->GetSceneObject());
    // Off and on again forces a fresh refresh of both components, now without the localization
    // component.
    label->GetSceneObject().SetActive(false);
    label->GetSceneObject().SetActive(true);  // the font refresh has nothing to apply
    EXPECT_EQ(label->font, before);
    EXPECT_EQ(label->text, "Drizzle");  // the table outlives its component
}

}  // namespace
