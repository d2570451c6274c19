/*
 * Shows the free seats of the bus at the stop each frame, read from the current Gamemanager.
 */
#include "minigames/overload/SeatsLeft.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/SceneHelpers.h"
#include "minigames/overload/Gamemanager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace {
const engine::Color kPlenty{1, 1, 1, 1};
const engine::Color kFew{1.0f, 0.46f, 0.46f, 1};
}  // namespace

std::string SeatsLeft::Caption(int free) {
  return free > 0 ? fmt::format("SEATS LEFT: {}", free) : "BUS FULL - LIFT!";
}

void SeatsLeft::Update() {
  const Gamemanager* level = Gamemanager::Instance;
  const bool at_stop = level && level->movepeople && !level->movebus && !level->explodebool &&
                       level->buscount < Gamemanager::kDecided;
  // Comes before the early return, so that the panel is also hidden when the bus leaves or there
  // is no Gamemanager.
  scene::Show(*this, panel, at_stop);
  if (!at_stop) return;
  // With 10 seats and a count of 11 the difference is -1; it is held at 0.
  const int free = std::max(0, level->Seats() - level->count);
  engine::GameObject* shown = Resolve(label);
  auto* text = shown ? shown->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  text->text = Caption(free);
  // 3 free seats are already red, 4 are still white.
  text->color = free > kFewSeats ? kPlenty : kFew;
}
