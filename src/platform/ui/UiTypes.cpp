#include "platform/ui/UiTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace engine {

void RegisterUiTypes(TypeRegistry& types) {
  types.Register<Button>("Button")
      .Field("onClick", &Button::onClick)
      .Optional("interactable", &Button::interactable);
  types.Register<CanvasGroup>("CanvasGroup")
      .Optional("alpha", &CanvasGroup::alpha)
      .Optional("interactable", &CanvasGroup::interactable)
      .Optional("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  types.Register<Text>("Text")
      .Optional("text", &Text::text)
      .Optional("fontSize", &Text::fontSize)
      .Optional("color", &Text::color);
}

}  // namespace engine
