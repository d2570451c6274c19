#pragma once

#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldValue.h"

namespace engine {

// A horizontal slider for a value 0..1: a finger down on its track and dragged along it sets the
// value from where it is across the track. Every change runs `onValueChanged` with the new
// value as its argument (a float operation), `fill` (an Image) shows it as its fill amount and
// `handle` (a RectTransform: the knob) sits at it across the track.
class Slider : public Component {
 public:
  float value = 1.0f;
  bool interactable = true;
  OperationBinding onValueChanged;
  ObjectRef fill;
  ObjectRef handle;

  void Start() override { ShowValue(); }

  // Clamps to 0..1; when the value changes, shows it and runs the binding (its fault if any).
  std::optional<std::string> SetValue(float new_value);
  // The fill follows the value without telling anyone (a stored setting shown at start).
  void SetValueWithoutNotify(float new_value);
  bool IsDraggable() const { return interactable && isActiveAndEnabled(); }

 private:
  void ShowValue();
};

}  // namespace engine
