#pragma once

#include <glm/vec3.hpp>
#include <optional>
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
// coins, the finish) need of the scene they are in, by role. A behaviour takes the role it uses.

// The bus and where it respawns.
class SceneBus {
 public:
  virtual ~SceneBus() = default;
  virtual engine::GameObject* SpawnedBus() const = 0;    // nullptr before it is cloned
  virtual engine::GameObject* RespawnPoint() const = 0;  // tagged "Reset Point"
  virtual int CurrentLevel() const = 0;                  // 0..14 in the levelled modes
  virtual bool HasSpeedZones() const = 0;  // the "150" / "normalSpeed" zones retune the bus
};

// The passengers a stop lets off and the screams of a hit.
class ScenePassengers {
 public:
  virtual ~ScenePassengers() = default;
  virtual const std::vector<engine::ObjectRef>& DropOffPassengers() const = 0;  // 2 templates
  virtual const std::vector<std::string>& ScreamClips() const = 0;              // passenger screams
  virtual engine::AudioSource* ScreamSource() const = 0;
};

// What a cut scene does to the scene around the bus: the fade, the HUD, the horn, a story line.
class CutSceneHost {
 public:
  virtual ~CutSceneHost() = default;
  virtual void PlayOverlay(const char* state) = 0;  // "Overlay On" / "Overlay Off"
  virtual void ShowHud(bool shown) = 0;             // top strip, driving controls and map
  virtual void ShowMaps(bool shown) = 0;
  virtual void EnableHorn() = 0;
  virtual void DisableHorn() = 0;
  virtual void ShowStoryLine(const std::string& line) = 0;
};

// The result menus: the win menu pays `coins` and shows `cash`; LevelWon is the mode's own win
// at the level played (its prize by level, its unlock, its win panel); ShowCash sets the win
// panel's labels alone.
class ResultMenus {
 public:
  virtual ~ResultMenus() = default;
  virtual void LevelComplete(int coins, const CashTexts& cash) = 0;
  virtual void LevelWon() = 0;
  virtual void ShowCash(const CashTexts& cash) = 0;
  virtual void LevelFailed() = 0;
};

// The labels of a prize paid in full: half for the level, half earned on the way, the total.
CashTexts PrizeCash(int prize);

// Effects a scene may have: each does nothing unless the scene gives it.
class SceneEffects {
 public:
  virtual ~SceneEffects() = default;
  // The HUD canvas drawn through a cut-scene camera while it is shown.
  virtual void ShowHudThrough(const engine::ObjectRef& /*camera*/) {}
  virtual void UnMuteInGame() {}  // the driving sounds back to the stored volume
  virtual void ShowCoinConfetti(const glm::vec3& /*coin_position*/) {}
  virtual void HideCoinConfetti() {}
  virtual void ShowHitEmoji(bool /*shown*/) {}
  virtual void ShowTrafficPrize(bool /*shown*/) {}
  virtual void SetOpponentsStopped(bool /*stopped*/) {}  // the race's opponents, if any
};

// What a driving scene's controller publishes in its slot: its five roles, each an object it
// owns (driving_scene::SceneRoles). A behaviour asks ActiveDrivingScene for the roles of the mode
// being played and takes the one it uses, and asks again after every wait
// (driving_scene::WaitInScene does), since the scene may unload between two steps.
struct DrivingScene {
  SceneBus& bus;
  ScenePassengers& passengers;
  CutSceneHost& cutScenes;
  ResultMenus& results;
  SceneEffects& effects;

  // The controller slots: Offroad and OffroadFree are played under the offroad scene's
  // controller, every other mode but FunMode under the city's. The fun scene has no controller
  // on the seam: its behaviours are its own.
  enum class Slot { City, Offroad };
};

// A controller publishes itself in its slot when its scene starts and withdraws when it goes; a
// withdraw by anyone but the published controller is ignored.
void PublishDrivingScene(DrivingScene::Slot slot, DrivingScene* scene);
void WithdrawDrivingScene(DrivingScene::Slot slot, const DrivingScene* scene);

// The controller serving the mode stored under "SelectedMode" (read from `reader`'s store), or
// nullptr when that scene's controller is not there (or the mode's scene has none).
DrivingScene* ActiveDrivingScene(const engine::Component& reader);
std::optional<DrivingScene::Slot> SlotForMode(int selected_mode);
