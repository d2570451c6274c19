/*
 * Leaves the level on the first Pause press; left_ keeps later presses from leaving again.
 */
#include "minigames/overload/BackToMenu.h"

#include "minigames/overload/LevelPieces.h"
#include "platform/input/Input.h"

void BackToMenu::Update() {
  const engine::Input* input = services().input;
  if (left_ || !input || !input->Pressed(engine::InputAction::Pause)) return;
  left_ = true;
  overload::LeaveToMenu(*this);
}
