/*
 * Plays an overload level by pressing and lifting one finger on a frame schedule, and records what
 * came of it. Open brings the engine to a repeatable state, loads the scene and tells the kind
 * from which manager exists; PlayPickup and PlayDrop call it first and return an empty run if the
 * kind is not theirs. Both then read the manager before each frame, set the finger and run the
 * frame, and lift the finger at the end.
 */
#include "bots/OverloadBot.h"

#include <algorithm>

#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/dropmanager.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"

namespace {
constexpr uint32_t kSeed = 7;
constexpr double kPhaseSlack = 1e-6;  // seconds
}  // namespace

void OverloadBot::Finger(bool down) {
  // Only changes reach the input, so callers may ask for the same state every frame.
  if (down == finger_) return;
  finger_ = down;
  if (down) {
    game_.input().PointerDown({0.5f, 0.6f});
  } else {
    game_.input().PointerUp({0.5f, 0.6f});
  }
}

OverloadBot::Kind OverloadBot::Open(int build_index) {
  Finger(false);
  // Physics steps every 0.02 s, frames every 1/60 s: every run starts with no step owed, so the
  // steps fall on the same frames of the level whatever played before.
  const engine::Clock& clock = game_.clock();
  // Six frames and five physics steps both take 0.1 s, so the two line up within six frames; the
  // bound of 12 keeps the wait finite.
  for (int k = 0; k < 12 && clock.time() - clock.fixedTime() > kPhaseSlack; ++k) {
    game_.RunFrames(1);
  }
  // Seeded after the frames above, so dice they roll cannot shift the level's own.
  engine::SeedRandom(kSeed);
  if (game_.scenes().LoadScene(build_index)) return Kind::None;
  game_.RunFrames(2);
  if (Gamemanager::Instance) {
    Gamemanager::Instance->menu();
    return Kind::Pickup;
  }
  if (dropmanager::calls) {
    dropmanager::calls->menu();
    return Kind::Drop;
  }
  return Kind::None;
}

OverloadBot::PickupRun OverloadBot::PlayPickup(int build_index, const std::vector<int>& holds,
                                               int stop_after) {
  PickupRun run;
  if (Open(build_index) != Kind::Pickup) return run;
  Gamemanager* manager = Gamemanager::Instance;
  int held_for = -1;  // frames the finger has been down at the current bus; -1 while up
  int bus = 0;
  for (run.frames = 0; run.frames < kFrameLimit; ++run.frames) {
    manager = Gamemanager::Instance;
    if (!manager) break;
    if (manager->won || manager->lost || manager->createexplosion) break;
    const bool at_stop = manager->movepeople && !manager->movebus;
    if (held_for < 0 && at_stop && bus < static_cast<int>(holds.size())) {
      run.seats.push_back(manager->Seats());
      run.fillers.push_back(manager->count);
      held_for = 0;
      Finger(true);
    }
    // A hold of 3 releases after three frames with the finger down; 0 is raised to 1. The index is
    // in range because a hold begins only while `bus` is below the size of `holds`.
    if (held_for >= 0 && held_for >= std::max(1, holds[static_cast<size_t>(bus)])) {
      const int count_before = manager->count;
      Finger(false);
      game_.RunFrames(1);
      ++run.frames;
      manager = Gamemanager::Instance;
      if (!manager) break;
      // Once the bus moves off its total is in lastcount; otherwise the count from before the
      // release serves. With 4 fillers, a total of 10 and no overflow, 6 boarded.
      const int taken = manager->movebus ? manager->lastcount : count_before;
      run.boarded.push_back(taken - run.fillers.back() + manager->overflow);
      run.ratings.push_back(manager->lastrating);
      held_for = -1;
      ++bus;
      if ((stop_after > 0 && bus >= stop_after) || manager->createexplosion) break;
      continue;
    }
    if (held_for >= 0) ++held_for;
    game_.RunFrames(1);
  }
  Finger(false);
  if (manager) {
    run.won = manager->won;
    run.lost = manager->lost;
    run.exploded = manager->createexplosion;
    // An explosion during a hold skips the release branch, so the bus is entered here as one over
    // its seats: 12 seats give 13.
    if (run.exploded && held_for >= 0) run.boarded.push_back(run.seats.back() + 1);
  }
  return run;
}

OverloadBot::DropRun OverloadBot::PlayDrop(int build_index, const std::vector<Pause>& pauses,
                                           long until_frame) {
  DropRun run;
  if (Open(build_index) != Kind::Drop) return run;
  if (dropmanager* manager = dropmanager::calls) {
    for (const engine::ObjectRef& ref : manager->buslist) {
      engine::GameObject* bus = manager->Resolve(ref);
      if (bus && bus->child(0)) run.passengers += static_cast<int>(bus->child(0)->childCount());
    }
  }
  size_t next_pause = 0;
  for (run.frames = 0; run.frames < until_frame; ++run.frames) {
    dropmanager* manager = dropmanager::calls;
    if (!manager) break;
    if (manager->won) {
      run.won = true;
      break;
    }
    if (manager->hit) {
      run.lost = true;
      run.hitFrame = run.frames;
      break;
    }
    while (next_pause < pauses.size() && pauses[next_pause].second <= run.frames) ++next_pause;
    // The end is exclusive: a pause {30, 45} lifts the finger for frames 30 to 44 and presses
    // again at 45.
    const bool paused = next_pause < pauses.size() && pauses[next_pause].first <= run.frames;
    Finger(!paused);
    game_.RunFrames(1);
  }
  Finger(false);
  return run;
}
