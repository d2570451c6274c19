/*
 * Fills the type registry with the user-interface components, tying a string name to each type, to
 * its listed members and to the methods callable as operations. RegisterUiTypes is the single
 * entry point and runs three helpers, for layout, controls and graphics, which share nothing but
 * the registry. The strings are independent of the C++ names, so renaming a member leaves its
 * registered name alone, while changing a string affects whatever refers to it.
 */
#include "platform/ui/UiTypes.h"

#include "platform/input/HapticPulse.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StoredNumberText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TypewriterText.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

void RegisterLayoutTypes(TypeRegistry& types) {
  types.Register<Canvas>("Canvas")
      .Optional("referenceResolution", &Canvas::referenceResolution)
      .Optional("screenMatchMode", &Canvas::screenMatchMode)
      .Optional("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Optional("sortOrder", &Canvas::sortOrder)
      .Optional("renderMode", &Canvas::renderMode)
      .Optional("worldCamera", &Canvas::worldCamera);
  types.Register<RectTransform>("RectTransform")
      .Optional("anchorMin", &RectTransform::anchorMin)
      .Optional("anchorMax", &RectTransform::anchorMax)
      .Optional("pivot", &RectTransform::pivot)
      .Optional("anchoredPosition", &RectTransform::anchoredPosition)
      .Optional("sizeDelta", &RectTransform::sizeDelta);
  // blocksRaycasts makes the group's own object a raycast target in UiEventSystem, even without an
  // image on it.
  types.Register<CanvasGroup>("CanvasGroup")
      .Optional("alpha", &CanvasGroup::alpha)
      .Optional("interactable", &CanvasGroup::interactable)
      .Optional("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

void RegisterControlTypes(TypeRegistry& types) {
  // pressed is registered as state, apart from the optional fields, because UiEventSystem writes
  // it while pointers hold the button.
  types.Register<Button>("Button")
      .Optional("onClick", &Button::onClick)
      .Optional("alsoOnClick", &Button::alsoOnClick)
      .Optional("onDown", &Button::onDown)
      .Optional("onUp", &Button::onUp)
      .Optional("interactable", &Button::interactable)
      .Optional("normalColor", &Button::normalColor)
      .Optional("pressedColor", &Button::pressedColor)
      .Optional("disabledColor", &Button::disabledColor)
      .Optional("minTouchSize", &Button::minTouchSize)
      .State("pressed", &Button::pressed);
  // No drag state is listed, since the track and the pointer dragging it live in UiEventSystem and
  // not in the component.
  types.Register<Slider>("Slider")
      .Optional("value", &Slider::value)
      .Optional("interactable", &Slider::interactable)
      .Optional("onValueChanged", &Slider::onValueChanged)
      .Optional("fill", &Slider::fill)
      .Optional("handle", &Slider::handle);
  // focused is state as well: UiEventSystem::Focus sets it on one field and clears it on the one
  // before.
  types.Register<InputField>("InputField")
      .Optional("text", &InputField::text)
      .Optional("placeholder", &InputField::placeholder)
      .Optional("characterLimit", &InputField::characterLimit)
      .Optional("interactable", &InputField::interactable)
      .State("focused", &InputField::focused)
      .Operation("TypeText", &InputField::TypeText)
      .Operation("Backspace", &InputField::Backspace);
  types.Register<LoadingBar>("LoadingBar")
      .Optional("fill", &LoadingBar::fill)
      .Optional("progress", &LoadingBar::progress)
      .Operation("SetProgress", &LoadingBar::SetProgress);
  // This type exposes an operation and no fields, so there is nothing to set on it here.
  types.Register<HapticPulse>("HapticPulse").Operation("MediumImpact", &HapticPulse::MediumImpact);
}

void RegisterGraphicTypes(TypeRegistry& types) {
  // The registered name is "Image" although the class is UiImage; a lookup by the class name would
  // not match this entry.
  types.Register<UiImage>("Image")
      .Optional("color", &UiImage::color)
      .Optional("sprite", &UiImage::sprite)
      .Optional("texture", &UiImage::texture)
      .Optional("cornerRadius", &UiImage::cornerRadius)
      .Optional("fillAmount", &UiImage::fillAmount)
      .Optional("fillDirection", &UiImage::fillDirection)
      .Optional("raycastTarget", &UiImage::raycastTarget);
  types.Register<Text>("Text")
      .Optional("text", &Text::text)
      .Optional("fontSize", &Text::fontSize)
      .Optional("color", &Text::color)
      .Optional("alignment", &Text::alignment)
      .Optional("bold", &Text::bold);
  types.Register<StoredNumberText>("StoredNumberText")
      .Optional("key", &StoredNumberText::key)
      .Optional("absent", &StoredNumberText::absent);
  // Filling fullText as a field starts nothing by itself: OnEnable types it out if playOnEnable is
  // set, and takes the Text's own words when fullText is empty. The SetText operation starts
  // typing whatever playOnEnable says. A charactersPerSecond of 0 or less is treated as a billion
  // a second.
  types.Register<TypewriterText>("TypewriterText")
      .Optional("fullText", &TypewriterText::fullText)
      .Optional("charactersPerSecond", &TypewriterText::charactersPerSecond)
      .Optional("playOnEnable", &TypewriterText::playOnEnable)
      .Operation("SetText", &TypewriterText::SetText)
      .Operation("Skip", &TypewriterText::Skip);
}

}  // namespace

void RegisterUiTypes(TypeRegistry& types) {
  // Each component belongs to just one of the three helpers, so a new one is added to the group it
  // fits and needs no change here.
  RegisterLayoutTypes(types);
  RegisterControlTypes(types);
  RegisterGraphicTypes(types);
}

}  // namespace engine
