#pragma once

#include <string>
#include <vector>

#include "driving/DrivingScene.h"
#include "driving/scene/SceneRoles.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

// A driving-scene controller that is no scene at all: it hands out the objects a test gives it
// and writes down what the shared behaviours ask of it, one line a call.
class StandInScene : public engine::Component {
 public:
  ~StandInScene() override {
    WithdrawDrivingScene(DrivingScene::Slot::City, &roles_.Roles());
    WithdrawDrivingScene(DrivingScene::Slot::Offroad, &roles_.Roles());
  }
  DrivingScene& Seam() { return roles_.Roles(); }

  engine::ObjectRef bus, respawn, screamSource;
  std::vector<engine::ObjectRef> dropOffs;
  std::vector<std::string> screams{"scream2"};
  int level = 0;
  bool speedZones = true;
  // Lines stay in call order and repeats are kept, so a test can also check sequence and count.
  // Nothing here clears the list between phases of a test.
  std::vector<std::string> calls;

  engine::GameObject* SpawnedBus() const { return Resolve(bus); }
  engine::GameObject* RespawnPoint() const { return Resolve(respawn); }
  int CurrentLevel() const { return level; }
  const std::vector<engine::ObjectRef>& DropOffPassengers() const { return dropOffs; }
  const std::vector<std::string>& ScreamClips() const { return screams; }
  engine::AudioSource* ScreamSource() const;
  bool HasSpeedZones() const { return speedZones; }

  void PlayOverlay(const char* state) { Note(std::string("overlay ") + state); }
  void ShowHud(bool shown) { Note(shown ? "hud on" : "hud off"); }
  void ShowMaps(bool shown) { Note(shown ? "maps on" : "maps off"); }
  void ShowHudThrough(const engine::ObjectRef& /*camera*/) { Note("hud through camera"); }
  void EnableHorn() { Note("horn on"); }
  void DisableHorn() { Note("horn off"); }
  void UnMuteInGame() { Note("unmute"); }
  void ShowStoryLine(const std::string& line) { Note("story " + line); }
  void ShowCoinConfetti(const glm::vec3& at);
  void HideCoinConfetti() { Note("confetti off"); }
  void ShowHitEmoji(bool shown) { Note(shown ? "emoji on" : "emoji off"); }
  void ShowTrafficPrize(bool shown) { Note(shown ? "prize on" : "prize off"); }
  void SetOpponentsStopped(bool stopped) { Note(stopped ? "opponents stop" : "opponents go"); }
  void LevelComplete(int coins, const CashTexts& cash);
  void LevelWon() { Note("won"); }
  void ShowCash(const CashTexts& cash);
  void LevelFailed() { Note("failed"); }

  // Compares whole lines: "hud" does not match "hud on".
  bool Called(const std::string& call) const;

 private:
  void Note(std::string call) { calls.push_back(std::move(call)); }

  // Its roles answer for it; the slot it publishes in is the test's to choose.
  driving_scene::SceneRoles<StandInScene> roles_{DrivingScene::Slot::City, *this};
};
