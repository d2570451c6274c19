#include "platform/ui/Slider.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

namespace engine {

std::optional<std::string> Slider::SetValue(float new_value) {
  new_value = std::clamp(new_value, 0.0f, 1.0f);
  // A drag past the end clamps 1.3 to 1.0; if the value is already 1.0, the binding does not run
  // again.
  if (new_value == value) return std::nullopt;
  value = new_value;
  ShowValue();
  if (onValueChanged.operation.empty()) return std::nullopt;
  return RunBinding(*this, onValueChanged, fmt::format("{}", value));
}

void Slider::SetValueWithoutNotify(float new_value) {
  value = std::clamp(new_value, 0.0f, 1.0f);
  ShowValue();
}

void Slider::ShowValue() {
  if (UiImage* image = Resolve(Ref<UiImage>{fill})) image->fillAmount = value;
  // The knob's anchors both at the value: its centre rides the track from end to end.
  if (RectTransform* knob = Resolve(Ref<RectTransform>{handle})) {
    knob->anchorMin.x = value;
    knob->anchorMax.x = value;
  }
}

}  // namespace engine
