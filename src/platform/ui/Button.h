#pragma once

#include <optional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/FieldValue.h"

namespace engine {

// A clickable control. A click runs the operation the scene binds to it, exactly as the
// automation console's `press` does.
class Button : public Component {
 public:
  OperationBinding onClick;
  bool interactable = true;

  // Shown, interactable, and under no canvas group that blocks interaction.
  bool IsClickable() const;
  // Runs the binding; returns the fault when the target is gone or the call throws.
  std::optional<std::string> Click();
};

}  // namespace engine
