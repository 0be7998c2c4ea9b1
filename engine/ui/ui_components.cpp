/*
 * Describes each widget type to the component registry by pairing a name with a member pointer:
 * fields for data, events for the binding lists and operations for methods. Two helper templates
 * add the fields that graphics and selectable widgets inherit, and the rest of each chain adds the
 * widget's own. The strings are what templates refer to, so renaming a member is harmless to them
 * while changing a string is not.
 */
#include "engine/ui/ui_components.h"

#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/joystick.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace eng {
namespace {

// T must derive from Graphic for these member pointers to fit. The type is returned so the caller
// can go on chaining its own fields.
template <class T>
ComponentType<T>& GraphicFields(ComponentType<T>& type) {
  return type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// The same pattern for widgets derived from Selectable: interaction state, the graphic it tints
// and the colours, listed once so that the names agree across widgets.
template <class T>
ComponentType<T>& SelectableFields(ComponentType<T>& type) {
  return type.Field("interactable", &Selectable::interactable)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Field("colors", &Selectable::colors);
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
  // Entered through Record and not Register, since it is a group of colour values and not a
  // component that an object carries.
  registry.Record<ColorBlock>("ColorBlock")
      .Field("normalColor", &ColorBlock::normalColor)
      .Field("highlightedColor", &ColorBlock::highlightedColor)
      .Field("pressedColor", &ColorBlock::pressedColor)
      .Field("disabledColor", &ColorBlock::disabledColor)
      .Field("colorMultiplier", &ColorBlock::colorMultiplier);

  // Only the authored inputs are listed; the computed rectangle is left out because layout
  // rewrites it. On a screen-space root canvas, layout overwrites sizeDelta too, so an authored
  // size there does not last.
  registry.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);

  // Among root canvases in the same space, a lower sortingOrder is drawn first; equal orders fall
  // back to creation order.
  registry.Register<Canvas>("Canvas")
      .Field("renderMode", &Canvas::renderMode)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("worldCamera", &Canvas::worldCamera);

  // Layout consults the scaler only on a root canvas in screen space and only while the scaler is
  // active; otherwise the scale is 1.
  registry.Register<CanvasScaler>("CanvasScaler")
      .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("scaleFactor", &CanvasScaler::scaleFactor);

  // During layout, alpha multiplies down the tree and blocksRaycasts must hold in each group on
  // the way. ignoreParentGroups starts both again from this group's own values.
  registry.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

  // Turning showMaskGraphic off hides the graphics on the mask's own object, yet they still take
  // pointer hits and the children are still clipped.
  registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

  // Kept in a variable because the helper takes a non-const reference; the image's own fields then
  // follow the two shared ones.
  auto image = registry.Register<Image>("Image");
  GraphicFields(image)
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::type)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillClockwise", &Image::fillClockwise);

  // The field is called "texture" in templates but fills textureName.
  auto raw = registry.Register<RawImage>("RawImage");
  GraphicFields(raw).Field("texture", &RawImage::textureName).Field("uvRect", &RawImage::uvRect);

  // These are plain members with no setters behind them. Text compares them with the settings of
  // its last layout, so a value written at any time shows up when the layout is next asked for.
  auto text = registry.Register<Text>("Text");
  GraphicFields(text)
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("fontStyle", &Text::fontStyle)
      .Field("alignment", &Text::alignment)
      .Field("supportRichText", &Text::supportRichText)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
      .Field("resizeTextMinSize", &Text::resizeTextMinSize)
      .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);

  // The event names the binding list, which holds the template's operations; listeners added from
  // code live in a separate UiEvent and are not registered here.
  auto button = registry.Register<Button>("Button");
  SelectableFields(button).Event("onClick", &Button::onClickBindings).Op("Press", &Button::Press);

  // The isOn field writes the member directly, without the group's rule or an event, and the check
  // mark catches up in OnEnable or LateUpdate. The two operations go through Toggle::Set, so they
  // obey the group.
  auto toggle = registry.Register<Toggle>("Toggle");
  SelectableFields(toggle)
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Event("onValueChanged", &Toggle::onValueChangedBindings)
      .Op("SetIsOn", &Toggle::SetIsOn)
      .Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);

  // The operation clears the choice even when allowSwitchOff is false.
  registry.Register<ToggleGroup>("ToggleGroup")
      .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Op("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff);

  // Writing the value field raises no event and may be out of range until LateUpdate clamps it, so
  // it does not matter whether value or its limits are filled in first. The SetValue operation
  // clamps at once and raises the event on a change.
  auto slider = registry.Register<Slider>("Slider");
  SelectableFields(slider)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Event("onValueChanged", &Slider::onValueChangedBindings)
      .Op("SetValue", &Slider::SetValue);

  // Has no range fields, unlike the slider: value stands beside size and numberOfSteps.
  auto scrollbar = registry.Register<Scrollbar>("Scrollbar");
  SelectableFields(scrollbar)
      .Field("handleRect", &Scrollbar::handleRect)
      .Field("direction", &Scrollbar::direction)
      .Field("value", &Scrollbar::value)
      .Field("size", &Scrollbar::size)
      .Field("numberOfSteps", &Scrollbar::numberOfSteps)
      .Event("onValueChanged", &Scrollbar::onValueChangedBindings)
      .Op("SetValue", &Scrollbar::SetValue);

  // Does not go through SelectableFields, so names such as "interactable" are not registered for
  // it. Position is set by a separate operation for each axis.
  registry.Register<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
      .Field("verticalScrollbar", &ScrollRect::verticalScrollbar)
      .Event("onValueChanged", &ScrollRect::onValueChangedBindings)
      .Op("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Op("StopMovement", &ScrollRect::StopMovement);

  // Besides the options and the chosen value, the look of the list is plain data here: item
  // height, font size and four colours.
  auto dropdown = registry.Register<Dropdown>("Dropdown");
  SelectableFields(dropdown)
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("captionText", &Dropdown::captionText)
      .Field("itemHeight", &Dropdown::itemHeight)
      .Field("itemFontSize", &Dropdown::itemFontSize)
      .Field("listColor", &Dropdown::listColor)
      .Field("itemColor", &Dropdown::itemColor)
      .Field("chosenItemColor", &Dropdown::chosenItemColor)
      .Field("itemTextColor", &Dropdown::itemTextColor)
      .Event("onValueChanged", &Dropdown::onValueChangedBindings)
      .Op("SetValue", &Dropdown::SetValue)
      .Op("Show", &Dropdown::Show)
      .Op("Hide", &Dropdown::Hide);

  // Editing has two events, so a template can react to each change of the text or only to the end
  // of editing.
  auto input = registry.Register<InputField>("InputField");
  SelectableFields(input)
      .Field("text", &InputField::text)
      .Field("textComponent", &InputField::textComponent)
      .Field("placeholder", &InputField::placeholder)
      .Field("characterLimit", &InputField::characterLimit)
      .Field("readOnly", &InputField::readOnly)
      .Field("caretColor", &InputField::caretColor)
      .Field("caretWidth", &InputField::caretWidth)
      .Field("caretBlinkRate", &InputField::caretBlinkRate)
      .Event("onValueChanged", &InputField::onValueChangedBindings)
      .Event("onEndEdit", &InputField::onEndEditBindings)
      .Op("ActivateInputField", &InputField::ActivateInputField)
      .Op("DeactivateInputField", &InputField::DeactivateInputField);

  // Registers its own fields and five separate events for the stages of a touch, with no shared
  // graphic or selectable fields and no operations.
  registry.Register<Joystick>("Joystick")
      .Field("handle", &Joystick::handle)
      .Field("radius", &Joystick::radius)
      .Field("moveKeys", &Joystick::moveKeys)
      .Event("onTouchStart", &Joystick::onTouchStartBindings)
      .Event("onMoveStart", &Joystick::onMoveStartBindings)
      .Event("onMove", &Joystick::onMoveBindings)
      .Event("onMoveEnd", &Joystick::onMoveEndBindings)
      .Event("onTouchUp", &Joystick::onTouchUpBindings);
}

}  // namespace eng
