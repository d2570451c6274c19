#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/scene/ObjectRef.h"

namespace engine {
class AudioSource;
class Component;
class GameObject;
}  // namespace engine

// The labels of a win menu: this level's cash, the cash earned on the way, the total.
struct CashTexts {
  std::string level, earned, total;
};

// What the behaviours shared by the driving scenes (the bus, stops and passengers, checkpoints,
// coins, the finish) need of the scene they are in. Each driving scene's controller implements
// it and publishes itself; a behaviour asks ActiveDrivingScene for the controller of the mode
// being played, and asks again after every wait, since the scene may unload between two steps.
class DrivingScene {
 public:
  // The controller slots: Offroad and OffroadFree are played under the offroad scene's
  // controller, FunMode under the fun scene's, every other mode under the city's.
  enum class Slot { City, Offroad, Fun };

  virtual ~DrivingScene() = default;

  virtual engine::GameObject* SpawnedBus() const = 0;    // nullptr before it is cloned
  virtual engine::GameObject* RespawnPoint() const = 0;  // tagged "Reset Point"
  virtual int CurrentLevel() const = 0;                  // 0..14 in the levelled modes
  virtual const std::vector<engine::ObjectRef>& DropOffPassengers() const = 0;  // 2 templates
  virtual const std::vector<std::string>& ScreamClips() const = 0;              // passenger screams
  virtual engine::AudioSource* ScreamSource() const = 0;
  virtual bool HasSpeedZones() const = 0;  // the "150" / "normalSpeed" zones retune the bus

  virtual void PlayOverlay(const char* state) = 0;  // "Overlay On" / "Overlay Off"
  virtual void ShowHud(bool shown) = 0;             // top strip, driving controls and map
  virtual void ShowMaps(bool shown) = 0;
  // The HUD canvas drawn through a cut-scene camera while it is shown.
  virtual void ShowHudThrough(const engine::ObjectRef& camera) = 0;
  virtual void EnableHorn() = 0;
  virtual void DisableHorn() = 0;
  virtual void UnMuteInGame() = 0;  // the driving sounds back to the stored volume
  virtual void ShowStoryLine(const std::string& line) = 0;

  virtual void ShowCoinConfetti(const glm::vec3& coin_position) = 0;
  virtual void HideCoinConfetti() = 0;
  virtual void ShowHitEmoji(bool shown) = 0;
  virtual void ShowTrafficPrize(bool shown) = 0;
  virtual void SetOpponentsStopped(bool stopped) = 0;  // the race's opponents, if any

  // The result menus: the win menu pays `coins` and shows `cash`.
  virtual void LevelComplete(int coins, const CashTexts& cash) = 0;
  virtual void LevelFailed() = 0;
};

// A controller publishes itself in its slot when its scene starts and withdraws when it goes; a
// withdraw by anyone but the published controller is ignored.
void PublishDrivingScene(DrivingScene::Slot slot, DrivingScene* scene);
void WithdrawDrivingScene(DrivingScene::Slot slot, const DrivingScene* scene);

// The controller serving the mode stored under "SelectedMode" (read from `reader`'s store), or
// nullptr when that scene's controller is not there.
DrivingScene* ActiveDrivingScene(const engine::Component& reader);
DrivingScene::Slot SlotForMode(int selected_mode);
