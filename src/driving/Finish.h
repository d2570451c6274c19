#pragma once

#include <string>

#include "platform/scene/Component.h"

struct DrivingScene;

// The end of a level's route, or of the Multiplayer race. The player's bus reaching it records
// the level, then a cinematic drops the passengers off (or the race is won) and the win menu
// opens; an opponent reaching it first loses the race.
class Finish : public engine::Component {
 public:
  engine::ObjectRef cutSceneCamera;  // shown during the finish cinematic; child 0 is "Park Point"

  void OnTriggerEnter(engine::GameObject& other) override;

  // Coins a finished Career, Parking, Highway or FreeDrive level pays: 1000 per level number.
  // The unlock key after finishing `level` with `unlocked` stored: one more when the finished
  // level is the newest, at most the last level.
  static int RaisedUnlock(int unlocked, int level);

 private:
  void PlayerArrived(DrivingScene& controller);
  void RecordLevel(int mode, int level);
  engine::Sequence FadeOutAndHold(engine::GameObject* park_point);
  engine::Sequence LaunchCinematic();
  engine::Sequence RaceEnd(std::string line, bool won);
};
