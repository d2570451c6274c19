#pragma once

#include <string>
#include <vector>

#include "driving/DrivingScene.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

// A driving-scene controller that is no scene at all: it hands out the objects a test gives it
// and writes down what the shared behaviours ask of it, one line a call.
class StandInScene : public engine::Component, public DrivingScene {
 public:
  ~StandInScene() override {
    WithdrawDrivingScene(Slot::City, this);
    WithdrawDrivingScene(Slot::Offroad, this);
  }

  engine::ObjectRef bus, respawn, screamSource;
  std::vector<engine::ObjectRef> dropOffs;
  std::vector<std::string> screams{"scream2"};
  int level = 0;
  bool speedZones = true;
  std::vector<std::string> calls;

  engine::GameObject* SpawnedBus() const override { return Resolve(bus); }
  engine::GameObject* RespawnPoint() const override { return Resolve(respawn); }
  int CurrentLevel() const override { return level; }
  const std::vector<engine::ObjectRef>& DropOffPassengers() const override { return dropOffs; }
  const std::vector<std::string>& ScreamClips() const override { return screams; }
  engine::AudioSource* ScreamSource() const override;
  bool HasSpeedZones() const override { return speedZones; }

  void PlayOverlay(const char* state) override { Note(std::string("overlay ") + state); }
  void ShowHud(bool shown) override { Note(shown ? "hud on" : "hud off"); }
  void ShowMaps(bool shown) override { Note(shown ? "maps on" : "maps off"); }
  void ShowHudThrough(const engine::ObjectRef& /*camera*/) override { Note("hud through camera"); }
  void EnableHorn() override { Note("horn on"); }
  void DisableHorn() override { Note("horn off"); }
  void UnMuteInGame() override { Note("unmute"); }
  void ShowStoryLine(const std::string& line) override { Note("story " + line); }
  void ShowCoinConfetti(const glm::vec3& at) override;
  void HideCoinConfetti() override { Note("confetti off"); }
  void ShowHitEmoji(bool shown) override { Note(shown ? "emoji on" : "emoji off"); }
  void ShowTrafficPrize(bool shown) override { Note(shown ? "prize on" : "prize off"); }
  void SetOpponentsStopped(bool stopped) override {
    Note(stopped ? "opponents stop" : "opponents go");
  }
  void LevelComplete(int coins, const CashTexts& cash) override;
  void LevelFailed() override { Note("failed"); }

  bool Called(const std::string& call) const;

 private:
  void Note(std::string call) { calls.push_back(std::move(call)); }
};
