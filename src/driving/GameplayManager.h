#pragma once

#include <string>
#include <vector>

#include "driving/BusHudButtons.h"
#include "driving/DrivingScene.h"
#include "driving/RaceStart.h"
#include "driving/SceneWeather.h"
#include "driving/scene/ChosenBus.h"
#include "driving/scene/DrivingKeys.h"
#include "driving/scene/PauseCover.h"
#include "driving/scene/SceneRoles.h"
#include "driving/scene/SteeringHud.h"
#include "driving/scene/StoryPanel.h"
#include "driving/scene/WatchVideoPopUp.h"
#include "platform/scene/Component.h"

namespace engine {
class Canvas;
class Rigidbody;
class Text;
class VehicleController;
}  // namespace engine

// The city scene's controller, for Career, Parking, Multiplayer, Highway and FreeDrive. At scene
// start it shows the mode's environment and level, clones the chosen bus at the level's spawn
// point, runs the opening line (or the race count-down) and sets the weather; the HUD buttons,
// pause, respawn, home and replay are its operations too. The level's stops, finish, checkpoints
// and coins reach the bus, the overlay, the HUD and the result menus through its DrivingScene
// side, published in the city slot.
class GameplayManager : public engine::Component, public SceneWeather, public BusHudButtons {
 public:
  static GameplayManager* instance;

  // Environment and mode containers; child 1 of each level root and of the two mode containers
  // is the bus spawn point.
  engine::ObjectRef city, highway, multiplayerMode, freeDriveMode, highwayTrafficAI,
      multiplayerTrafficAI;
  std::vector<engine::ObjectRef> pickDropLevels, parkingLevels, highwayLevels;  // by level 0..14
  std::vector<engine::ObjectRef> busTemplates;          // by "SelectedBus" 0..6
  std::vector<engine::ObjectRef> multiplayerOpponents;  // 3, each with a WaypointMover
  std::vector<engine::ObjectRef> dropOffPassengers;     // 2 templates

  // HUD, menus and effects.
  engine::ObjectRef blackOverlay, topUI, controllerButtons, startEngineButton, nextLevelButton,
      cityMap, offroadMap, WatchVideoPopUp, winMenu, failMenu, pauseMenu, loadingScreen, loadingBar,
      BG, coinsConfetti, HighwayPrize, DashBoard, steeringWheel, drivingCamera;
  engine::ObjectRef steeringArrows, tiltSteering;  // the other two ways to steer on screen
  engine::Ref<engine::Text> storyText, randomText, PlayerSpeed, levelCashText, earnedCashText,
      totalCashText;
  engine::Ref<engine::Canvas> mainCanvas;

  // Content lists.
  std::vector<std::string> storyTextsList;       // one line per Career level
  std::vector<std::string> randomTextsList;      // ambient messages, 0..6 used
  std::vector<std::string> RandomAudioClips;     // ambient clip names, 0..6 used
  std::vector<std::string> passengerAudioClips;  // 3 scream clip names
  std::string truckURL;

  // Run-time state.
  engine::ObjectRef spawnedBus;
  int currentLevel = 0;
  engine::ObjectRef respawnTransform;
  bool randomST = false;
  float far = 0.0f;
  bool isActivated = false;
  int opponentIndex = -1;     // the racing opponent, -1 outside Multiplayer
  int lastSceneRequest = -1;  // build index a leaving sequence last asked for, -1 none

  // A controller that never woke (its object stayed hidden) still leaves no stale pointer.
  ~GameplayManager() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Opening and weather.
  void ShowStoryText();
  void WeatherChange();  // Highway storms on every level
  // Ambient loop and the watch-video pop-up timer.
  void RandomSoundAndText();
  void ToggleActivation();
  void DeactivateObject();
  void NextLevelButton();

  // HUD buttons.
  void StartEngine();
  void InteriorOn();
  void ControllerSelection(int index);
  void RespawnBus();
  void PauseButton();
  void ResumeButton();
  void HomeButton();
  void ReplayButton();
  void ExitGame();
  void TruckAD();
  void Watch500VideoButton();
  void GiveWatch500VideoReward();
  void MuteInGame();

  // Its side of the driving-scene seam (the city shows no hit emoji).
  engine::GameObject* SpawnedBus() const override;
  engine::GameObject* RespawnPoint() const;
  int CurrentLevel() const { return currentLevel; }
  const std::vector<engine::ObjectRef>& DropOffPassengers() const { return dropOffPassengers; }
  const std::vector<std::string>& ScreamClips() const { return passengerAudioClips; }
  engine::AudioSource* ScreamSource() const;
  bool HasSpeedZones() const { return false; }  // the city has none
  void PlayOverlay(const char* state);          // on blackOverlay
  void ShowHud(bool shown);                     // topUI, controllerButtons and cityMap
  void ShowMaps(bool shown);                    // cityMap and offroadMap
  void ShowHudThrough(const engine::ObjectRef& camera);
  void EnableHorn() { SoundHorn(); }
  void DisableHorn() { SilenceHorn(); }
  void UnMuteInGame();
  void ShowStoryLine(const std::string& line) { ShowStoryPanel(line); }
  void ShowCoinConfetti(const glm::vec3& coin_position);
  void HideCoinConfetti();
  void ShowTrafficPrize(bool shown);  // HighwayPrize
  void SetOpponentsStopped(bool stopped);
  void LevelComplete(int coins, const CashTexts& cash);
  void LevelWon();  // the level's prize by the prize rule and the win menu
  void ShowCash(const CashTexts& cash);
  void LevelFailed() { OpenFailMenu(); }
  DrivingScene& Seam() { return seam_.Roles(); }

  void StopOpponents() { SetOpponentsStopped(true); }
  void MoveOpponents() { SetOpponentsStopped(false); }
  void ShowStoryPanel(const std::string& line);
  void HideStoryPanel();
  // Win and fail menus (mute, BG, the menu with "Menu On", the labels, the jingle).
  void OpenWinMenu(int coins, const std::string& level_cash, const std::string& earned_cash,
                   const std::string& total_cash);
  void OpenFailMenu();
  engine::VehicleController* BusController() const;  // of the spawned bus, or nullptr
  engine::Rigidbody* BusBody() const;

 private:
  void SetUpMode();
  void SetUpLevel(const std::vector<engine::ObjectRef>& levels, int level, bool in_city);
  void SetUpMultiplayer();
  void SpawnIn(const engine::ObjectRef& container, bool minimap);
  void SpawnBusAt(engine::GameObject& spawn_point);
  void PointMinimapAt(engine::GameObject& bus);
  engine::Component& WeatherOwner() override { return *this; }
  void SetDrivingSoundVolume(float volume);
  void ShowLoadingPanel();
  void PointCameraAtBus();
  void Click();
  engine::Sequence EngineSequence();
  engine::Sequence RespawnSequence();
  engine::Sequence PauseSequence();
  engine::Sequence ResumeSequence();
  engine::Sequence LeaveSequence(int build_index, bool smart_banner_after);
  driving_scene::DrivingKeyOperations KeyOperations();

  driving_scene::SceneRoles<GameplayManager> seam_{DrivingScene::Slot::City, *this};
  driving_scene::ChosenBus bus_{*this, spawnedBus, "GameplayManager"};
  driving_scene::PauseCover pause_{*this, loadingScreen, pauseMenu, {}};  // its own steps
  driving_scene::WatchVideoPopUp popUp_{*this, WatchVideoPopUp, isActivated};
  driving_scene::DrivingKeys keys_{KeyOperations()};
  driving_scene::SteeringHud steering_{*this, steeringArrows, steeringWheel, tiltSteering};
  driving_scene::StoryPanel story_{*this, storyText, startEngineButton, 4};  // 4 s of game time
  RaceStart race_{*this, multiplayerOpponents, multiplayerTrafficAI, startEngineButton, story_,
                  bus_};
};
