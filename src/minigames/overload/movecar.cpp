/*
 * Counts down and clones a random car template when the count falls below zero, unless the
 * template is refused or enough cars are about.
 */
#include "minigames/overload/movecar.h"

#include <fmt/format.h>

#include <algorithm>

#include "minigames/overload/LevelPieces.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"

void movecar::Start() { totaltime = timer; }

void movecar::Update() {
  timer -= static_cast<float>(time().deltaTime());
  if (timer >= 0.0f) return;
  // Reset before the checks below, so a car that is skipped waits a whole interval instead of
  // being tried again on the next frame.
  timer = totaltime;
  const int kinds = std::min<int>(static_cast<int>(cars.size()), 4);
  if (kinds == 0) return;
  carmove = cars[static_cast<size_t>(engine::RandomRange(0, kinds))];
  engine::GameObject* original = Resolve(carmove);
  if (!original || !MayClone(*original)) return;
  // Cars that are gone no longer resolve. Left in the list they would fill its 24 places and stop
  // the spawner for good.
  std::erase_if(alive, [this](engine::ObjectRef car) { return Resolve(car) == nullptr; });
  if (alive.size() >= kMaxAliveCars) return;
  alive.push_back(overload::CloneAt(world(), *original, transform().position()).ref());
  ++spawned;
}

bool movecar::MayClone(const engine::GameObject& original) {
  if (!original.GetComponentInChildren<movecar>(true)) return true;
  // The same template can be picked again and again; this list keeps the error to one per
  // template.
  if (std::find(refused_.begin(), refused_.end(), original.ref()) == refused_.end()) {
    refused_.push_back(original.ref());
    engine::log::Error(fmt::format(
        "object \"{}\", component movecar, field \"cars\": car template \"{}\" holds a car "
        "spawner; it is not spawned (each copy would spawn copies of its own)",
        gameObject().name(), original.name()));
  }
  return false;
}
