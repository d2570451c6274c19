#pragma once

#include <string>
#include <vector>

#include "driving/BusHudButtons.h"
#include "driving/DrivingScene.h"
#include "driving/SceneWeather.h"
#include "driving/scene/ChosenBus.h"
#include "driving/scene/DrivingKeys.h"
#include "driving/scene/PauseCover.h"
#include "driving/scene/SceneRoles.h"
#include "driving/scene/StoryPanel.h"
#include "driving/scene/WatchVideoPopUp.h"
#include "menu/rewards/RewardDisplay.h"
#include "platform/scene/Component.h"

namespace engine {
class Rigidbody;
class Text;
class VehicleController;
}  // namespace engine

// The offroad scene's controller, for Offroad and OffroadFree. At scene start it takes the chosen
// bus from the buses placed in the scene (used where it stands, never cloned), shows the chosen
// level and puts the bus at its start, sets the weather and the control mode and runs the story
// line. While the level runs it owns the HUD, pause, home, retry and next, the radio, the
// interior view, the respawn, the fuel and toll stops, the watch-video pop-up and the ambient
// loop. The pick-up, drop-off and door cinematics end the level through LevelComplete(). The
// shared driving behaviours reach it through its DrivingScene side (the offroad slot); the reward
// dispatch's refuel and toll grants reach it as a RewardDisplay.
class OffRoadManager : public engine::Component,
                       public RewardDisplay,
                       public SceneWeather,
                       public BusHudButtons {
 public:
  static OffRoadManager* instance;

  // Buses, levels and positions.
  std::vector<engine::ObjectRef> Busses;    // by "SelectedBus" 0..6, placed in the scene
  std::vector<engine::ObjectRef> Levels;    // level roots by level 0..14
  std::vector<engine::ObjectRef> position;  // bus start of each level; 0 also serves OffroadFree
  std::vector<engine::ObjectRef> compPos;   // where a pick-up zone parks the bus, by level
  engine::ObjectRef FreeMode;

  // HUD, panels and effects.
  engine::ObjectRef gamePlayCanvas, Dasshboard, miniMap, drivingCamera, drivingCameraRig,
      loadingPanel, completePanel, failedPanel, pausedPanel, hitEmoji, coinsConfetti,
      startEngineButton, blackOverlay, DoorOpenBtn, FuelFillUpPanel, TollPanel, WatchVideoPopUp;
  std::vector<engine::ObjectRef> Hover;  // control-mode highlights, by "Controls" 0..2
  engine::Ref<engine::Text> CoinText, storyText, randomText, levelCashText, earnedCashText,
      totalCashText;

  // Content lists.
  std::vector<std::string> storyTextsList;       // one story line per level
  std::vector<std::string> randomTextsList;      // ambient messages, 0..6 used
  std::vector<std::string> RandomAudioClips;     // ambient clips, 0..6 used
  std::vector<std::string> passengerAudioClips;  // screams
  std::vector<engine::ObjectRef> dropOffPassengers;
  std::string truckURL;

  // Run-time state.
  engine::ObjectRef spawnedBus;
  int currentLevel = 0;
  engine::ObjectRef respawnTransform;
  bool randomST = false;  // the last ambient turn was a sound
  float far = 0.0f;
  bool isActivated = false;
  int lastSceneRequest = -1;  // build index a leaving sequence last asked for, -1 none

  ~OffRoadManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // HUD and panel buttons.
  void StartEngine();
  void Pause();
  void Resume();
  void Home();
  void Retry();
  void Next();
  void Buttons();
  void Steering();
  void Tilt();
  void InteriorOn();
  void RespawnBus();
  void DoorOpen();
  void refill();
  void WatchToRefill();
  void TollPlazaPay();
  void WatchToTollPlaza();
  void WatchVideo();
  void TruckAD();

  // Used by the cinematics and the timers.
  void LevelComplete();
  void LevelFail();
  void GameplayCanvasOff();
  void GameplayCanvasON();
  void showInter();
  void ToggleActivation();
  void DeactivateObject();

  engine::VehicleController* BusController() const;
  engine::Rigidbody* BusBody() const;
  void FreezeBus(bool frozen);  // the body kinematic and the engine off, or the opposite

  // Its side of the driving-scene seam. It has one overlay canvas (nothing to draw through a
  // cut-scene camera), never mutes its driving sounds and has no traffic prize or opponents.
  engine::GameObject* SpawnedBus() const override { return Resolve(spawnedBus); }
  engine::GameObject* RespawnPoint() const { return Resolve(respawnTransform); }
  int CurrentLevel() const { return currentLevel; }
  const std::vector<engine::ObjectRef>& DropOffPassengers() const { return dropOffPassengers; }
  const std::vector<std::string>& ScreamClips() const { return passengerAudioClips; }
  engine::AudioSource* ScreamSource() const;
  bool HasSpeedZones() const { return true; }
  void PlayOverlay(const char* state);
  void ShowHud(bool shown);
  void ShowMaps(bool shown);
  void EnableHorn() { SoundHorn(); }
  void DisableHorn() { SilenceHorn(); }
  void ShowStoryLine(const std::string& line);
  void ShowCoinConfetti(const glm::vec3& coin_position);
  void HideCoinConfetti();
  void ShowHitEmoji(bool shown);
  // A cinematic of another scene's kind paying here: the coins and the win panel.
  void LevelComplete(int coins, const CashTexts& cash);
  void LevelWon() { LevelComplete(); }
  void ShowCash(const CashTexts& cash);
  void LevelFailed() { LevelFail(); }
  DrivingScene& Seam() { return seam_.Roles(); }

  // Its side of the reward dispatch: the fuel and toll videos.
  void RefuelBus(float fuel) override;
  void OpenToll() override;

 private:
  bool InFreeMode() const;  // "SelectedMode" is OffroadFree
  void ApplyControls();
  void StoreControls(int controls);
  void ChooseBus();
  void SetUpMode();
  void PlaceBusAt(const engine::ObjectRef& place);
  engine::Component& WeatherOwner() override { return *this; }
  void SetFarClip(float metres);
  void Click();
  void ShowLoading(bool shown);
  engine::Sequence RefuseLevel();
  engine::Sequence EngineSequence();
  engine::Sequence CompleteSequence();
  engine::Sequence FailSequence();
  engine::Sequence HomeSequence();
  engine::Sequence RetrySequence();
  engine::Sequence NextSequence();
  engine::Sequence RespawnSequence();
  void LoadScene(int build_index);
  void ReloadScene();
  driving_scene::DrivingKeyOperations KeyOperations();

  bool level_completed_ = false;
  driving_scene::SceneRoles<OffRoadManager> seam_{DrivingScene::Slot::Offroad, *this};
  driving_scene::ChosenBus bus_{*this, spawnedBus, "OffRoadManager"};
  driving_scene::PauseCover pause_{*this, loadingPanel, pausedPanel, {2.5, 1.5}};
  driving_scene::DrivingKeys keys_{KeyOperations()};
  driving_scene::WatchVideoPopUp popUp_{*this, WatchVideoPopUp, isActivated};
  driving_scene::StoryPanel story_{*this, storyText, startEngineButton, 5};  // 5 s of game time
};
