/*
 * Counts down and clones a random car template each time the timer runs out. The authored `timer`
 * is also the interval, so Start saves it before the countdown changes it.
 */
#include "minigames/overload/movecar.h"

#include <algorithm>

#include "minigames/overload/LevelPieces.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"

void movecar::Start() { totaltime = timer; }

void movecar::Update() {
  timer -= static_cast<float>(time().deltaTime());
  if (timer >= 0.0f) return;
  timer = totaltime;
  // An empty list skips the spawn, but the timer has already restarted.
  const int kinds = std::min<int>(static_cast<int>(cars.size()), 4);
  if (kinds == 0) return;
  carmove = cars[static_cast<size_t>(engine::RandomRange(0, kinds))];
  engine::GameObject* original = Resolve(carmove);
  if (!original) return;
  overload::CloneAt(world(), *original, transform().position());
  ++spawned;
}
