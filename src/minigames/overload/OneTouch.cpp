/*
 * Derives press and lift edges by comparing each reading with the previous one, so a second Sample
 * in the same frame clears the edge.
 */
#include "minigames/overload/OneTouch.h"

#include "platform/input/Input.h"

namespace overload {

void OneTouch::Sample(const engine::Input* input) {
  const bool now = input && input->PointerHeld();
  pressed_ = now && !held_;
  lifted_ = !now && held_;
  held_ = now;
}

void OneTouch::Reset(const engine::Input* input) {
  held_ = input && input->PointerHeld();
  pressed_ = false;
  lifted_ = false;
}

}  // namespace overload
