/*
 * Decides whether a button can be clicked, derives its tint from that, and runs the operations
 * bound to it. Click, Down and Up pass through Run to RunBinding, which looks up object, type and
 * operation afresh on each call. An empty result means success. None of the three checks
 * IsClickable, so that is left to the caller.
 */
#include "platform/ui/Button.h"

#include <fmt/format.h>

#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

bool Button::IsClickable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // Starts at the button's own object, so a group there counts too. One enabled, locked group
  // anywhere up the chain is enough.
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    if (const auto* group = o->GetComponent<CanvasGroup>()) {
      if (group->enabled() && !group->interactable) return false;
    }
  }
  return true;
}

Color Button::Tint() const {
  if (!IsClickable()) return disabledColor;
  return pressed ? pressedColor : normalColor;
}

std::optional<std::string> Button::Click() {
  // A pedal or a horn acts only while held: it may have nothing to do on a click.
  if (!onClick.operation.empty()) {
    // A fault ends the click here, so alsoOnClick runs only after onClick succeeded or was empty.
    if (auto fault = Run(onClick)) return fault;
  }
  if (alsoOnClick.operation.empty()) return std::nullopt;
  return Run(alsoOnClick);
}

std::optional<std::string> Button::Down() {
  return onDown.operation.empty() ? std::nullopt : Run(onDown);
}

std::optional<std::string> Button::Up() {
  return onUp.operation.empty() ? std::nullopt : Run(onUp);
}

std::optional<std::string> Button::Run(const OperationBinding& binding) {
  if (auto fault = RunBinding(*this, binding, binding.argument)) return "button " + *fault;
  return std::nullopt;
}

std::optional<std::string> RunBinding(const Component& from, const OperationBinding& binding,
                                      const std::string& argument) {
  GameObject* target = from.Resolve(binding.target);
  const TypeInfo* type = Types().Find(binding.type);
  Component* component = nullptr;
  if (target && type) {
    // The loop does not stop at a match: with several components of the type, the last one
    // receives the call.
    for (const auto& c : target->components()) {
      if (c->type() == type) component = c.get();
    }
  }
  const OperationInfo* op = type ? type->FindOperation(binding.operation) : nullptr;
  if (!component || !op) {
    return fmt::format("\"{}\": the target of {}.{} is gone", from.gameObject().Path(),
                       binding.type, binding.operation);
  }
  try {
    op->call(*component, argument);
  } catch (const std::invalid_argument& e) {
    return fmt::format("\"{}\": {}", from.gameObject().Path(), e.what());
  }
  return std::nullopt;
}

}  // namespace engine
