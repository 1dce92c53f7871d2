/*
 * Describes the canvas components to the engine's reflection, tying text names to member pointers
 * so that fields and chosen methods can be found by name. RegisterUiTypes runs four steps in turn:
 * enumeration names, layout types, graphics and controls. Members shared by a family are described
 * once on Graphic or Selectable, and the derived types refer to them through Base. The strings are
 * separate from the C++ names, so renaming a member in code leaves existing data readable as long
 * as its string stays the same.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/text/font_asset.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/physics_raycaster.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_input_field.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {
// Pairs each listed enumerator with its text. The pairs are written by hand, so a new enumerator
// has no name until it is added here, and changing a text changes which spelling is recognised.
void RegisterEnums() {
    EnumNames::Register<CanvasRenderMode>({{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                           {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                                           {"WorldSpace", CanvasRenderMode::WorldSpace}});
    EnumNames::Register<CanvasScaleMode>({{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                          {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
    EnumNames::Register<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    EnumNames::Register<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                     {"Vertical", FillMethod::Vertical},
                                     {"Radial90", FillMethod::Radial90},
                                     {"Radial180", FillMethod::Radial180},
                                     {"Radial360", FillMethod::Radial360}});
    // Names belong to one enumeration each: the central value is spelled Center here but Middle in
    // VerticalAlignment, and neither spelling is registered for the other.
    EnumNames::Register<TextAlignment>(
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});
    EnumNames::Register<VerticalAlignment>({{"Top", VerticalAlignment::Top},
                                            {"Middle", VerticalAlignment::Middle},
                                            {"Bottom", VerticalAlignment::Bottom}});
    EnumNames::Register<SelectableTransition>(
        {{"None", SelectableTransition::None}, {"ColorTint", SelectableTransition::ColorTint}});
    EnumNames::Register<ScrollMovementType>({{"Unrestricted", ScrollMovementType::Unrestricted},
                                             {"Elastic", ScrollMovementType::Elastic},
                                             {"Clamped", ScrollMovementType::Clamped}});
    EnumNames::Register<EventTriggerType>(
        {{"PointerDown", EventTriggerType::PointerDown},
         {"PointerUp", EventTriggerType::PointerUp},
         {"PointerClick", EventTriggerType::PointerClick},
         {"InitializePotentialDrag", EventTriggerType::InitializePotentialDrag},
         {"BeginDrag", EventTriggerType::BeginDrag},
         {"Drag", EventTriggerType::Drag},
         {"EndDrag", EventTriggerType::EndDrag}});
}

// Registers the types that place, group, mask or hit-test elements rather than draw them. None of
// them names a base here, so each type's list of fields is complete in itself.
void RegisterLayout() {
    Reflect<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
    // DrawOrder reads sortOrder directly for a root canvas, but for a nested one only while
    // overrideSorting is set. Data that gives a nested canvas a sortOrder alone therefore leaves
    // it sorting with the canvas above it.
    Reflect<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortOrder", &Canvas::sortOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
    Reflect<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // Registered without fields because the clip area is not stored on the mask: DrawOrder derives
    // it from the RectTransform on the same object, and a mask without one clips nothing.
    Reflect<RectMask>("RectMask");
    Reflect<PhysicsRaycaster>("PhysicsRaycaster").Field("eventLayers", &PhysicsRaycaster::eventLayers);
}

// Graphic carries the tint and the raycast switch for both drawable types. Image and Label name it
// as their base, so a field added to Graphic here need not be repeated in either list.
void RegisterGraphics() {
    Reflect<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
    // The fill amount is reachable in two ways: as a field, where the member itself is written,
    // and as a method, where a bound call goes through SetFillAmount. Code that must run on a
    // change belongs in the setter, since writing the field does not pass through it.
    Reflect<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("spriteName", &Image::spriteName)
        .Field("spriteAtlas", &Image::spriteAtlas)
        .Field("imageType", &Image::imageType)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillOrigin", &Image::fillOrigin)
        .Method("SetNativeSize", &Image::SetNativeSize)
        .Method("SetFillAmount", &Image::SetFillAmount);
    // The text has the same two routes as Image's fill amount: the field for data, and SetText for
    // calls bound to an event. An event that carries a string passes it to a bound call that has
    // no fixed argument.
    Reflect<Label>("Label")
        .Base<Graphic>()
        .Field("text", &Label::text)
        .Field("font", &Label::font)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::alignment)
        .Field("verticalAlignment", &Label::verticalAlignment)
        .Field("wordWrapping", &Label::wordWrapping)
        .Field("lineSpacing", &Label::lineSpacing)
        .Field("richText", &Label::richText)
        .Field("fontMaterial", &Label::fontMaterial)
        .Field("language", &Label::language)
        .Field("spriteAtlas", &Label::spriteAtlas)
        .Method("SetText", &Label::SetText);
}

// Button, Toggle and TextInputField build on Selectable and inherit its colours, transition and
// interactable switch. ScrollRect and the event trigger types do not, so those names mean nothing
// on them.
void RegisterControls() {
    Reflect<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("normalColor", &Selectable::normalColor)
        .Field("pressedColor", &Selectable::pressedColor)
        .Field("disabledColor", &Selectable::disabledColor);
    Reflect<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);
    // Since onValueChanged is a UiEvent<bool>, data fills its list of bound calls, and callbacks
    // added in code are not written back. SetIsOn is the setter offered to bound calls;
    // SetIsOnWithoutNotify is not registered here.
    Reflect<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Method("SetIsOn", &Toggle::SetIsOn);
    // The position setters and StopMovement are methods rather than fields, so data can trigger
    // them from an event but cannot store a scroll position through them.
    Reflect<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
    Reflect<TextInputField>("TextInputField")
        .Base<Selectable>()
        .Field("text", &TextInputField::text)
        .Field("textComponent", &TextInputField::textComponent)
        .Field("placeholder", &TextInputField::placeholder)
        .Field("characterLimit", &TextInputField::characterLimit)
        .Field("readOnly", &TextInputField::readOnly)
        .Field("onValueChanged", &TextInputField::onValueChanged)
        .Field("onEndEdit", &TextInputField::onEndEdit)
        .Field("onSubmit", &TextInputField::onSubmit)
        .Method("SetText", &TextInputField::SetText)
        .Method("ActivateInputField", &TextInputField::ActivateInputField)
        .Method("DeactivateInputField", &TextInputField::DeactivateInputField);
    // Described as a type of its own because it is a record with fields, not a component placed on
    // an object.
    Reflect<EventTriggerEntry>("EventTriggerEntry")
        .Field("eventID", &EventTriggerEntry::eventID)
        .Field("callback", &EventTriggerEntry::callback);
    Reflect<EventTrigger>("EventTrigger").Field("triggers", &EventTrigger::triggers);
}
}  // namespace

// Enumeration names go in first, so they are in place before the fields that use them are
// described: CanvasRenderMode has its texts before Canvas::renderMode is registered.
void RegisterUiTypes() {
    RegisterEnums();
    RegisterLayout();
    RegisterGraphics();
    RegisterControls();
}

}  // namespace engine
