#pragma once

#include <string>
#include <vector>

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
// and coins reach the bus, the overlay, the HUD and the result menus through `instance`.
class GameplayManager : public engine::Component {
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
  engine::Ref<engine::Text> storyText, randomText, PlayerSpeed, levelCashText, earnedCashText,
      totalCashText;
  engine::Ref<engine::Canvas> mainCanvas;

  // Content lists.
  std::vector<std::string> storyTextsList;       // one line per Career level
  std::vector<std::string> randomTextsList;      // ambient messages, 0..6 used
  std::vector<std::string> RandomAudioClips;     // ambient clip names, 0..6 used
  std::vector<std::string> passengerAudioClips;  // 3 scream clip names
  std::vector<std::string> BGAudioClips;         // 3 radio clip names
  std::string DaySkyBox = "day", RainSkyBox = "rain", StormSkyBox = "storm";
  engine::ObjectRef Rain, Storm, sky;  // `sky` carries the scene's SkySettings
  std::string truckURL;

  // Run-time state.
  engine::ObjectRef spawnedBus;
  int currentLevel = 0;
  engine::ObjectRef respawnTransform;
  int audioIndex = 0;
  bool randomST = false;
  float far = 0.0f;
  bool isActivated = false;
  int opponentIndex = -1;     // the racing opponent, -1 outside Multiplayer
  int lastSceneRequest = -1;  // build index a leaving sequence last asked for, -1 none

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Opening and weather.
  void ShowStoryText();
  void WeatherChange();
  void Stormy();
  void Rainy();
  void Sunny();
  // Ambient loop and the watch-video pop-up timer.
  void RandomSoundAndText();
  void ToggleActivation();
  void DeactivateObject();
  void NextLevelButton();

  // HUD buttons.
  void StartEngine();
  void HeadLightsButton();
  void RightIndicatorButton();
  void LefttIndicatorButton();
  void AlertIndicatorButton();
  void SeatBeltButton();
  void EnableHorn();
  void DisableHorn();
  void ChangeRadio();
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
  void UnMuteInGame();

  // What the finish, stops and coins use.
  void ShowHud(bool shown);             // topUI, controllerButtons and cityMap
  void PlayOverlay(const char* state);  // "Overlay On" / "Overlay Off" on blackOverlay
  void Show(const engine::ObjectRef& object, bool shown);
  void SetText(const engine::Ref<engine::Text>& text, const std::string& line);
  void StopOpponents();  // the navigation agent of every shown opponent stops
  void MoveOpponents();  // ... and moves again
  void ShowStoryPanel(const std::string& line);
  void HideStoryPanel();
  // Win and fail menus (mute, BG, the menu with "Menu On", the labels, the jingle).
  void OpenWinMenu(int coins, const std::string& level_cash, const std::string& earned_cash,
                   const std::string& total_cash);
  void OpenFailMenu();
  void Play(const engine::ObjectRef& object, const char* state);  // its Animator's state
  engine::VehicleController* BusController() const;               // of the spawned bus, or nullptr
  engine::Rigidbody* BusBody() const;

 private:
  void SetUpMode();
  void SetUpLevel(const std::vector<engine::ObjectRef>& levels, int level, bool in_city);
  void SetUpMultiplayer();
  void SpawnIn(const engine::ObjectRef& container, bool minimap);
  void SpawnBusAt(engine::GameObject& spawn_point);
  void PointMinimapAt(engine::GameObject& bus);
  void SetSky(const std::string& weather);
  void PlayAmbientSound();
  void SetOpponentsStopped(bool stopped);
  void SetDrivingSoundVolume(float volume);
  void ShowLoadingPanel();
  void PointCameraAtBus();
  void Click();
  void RequestScene(int build_index);
  engine::Sequence StoryLine(std::string line);
  engine::Sequence CountDown();
  engine::Sequence AmbientTurns();
  engine::Sequence EngineSequence();
  engine::Sequence LoadNextLevel();
  engine::Sequence RespawnSequence();
  engine::Sequence PauseSequence();
  engine::Sequence ResumeSequence();
  engine::Sequence LeaveSequence(int build_index, bool smart_banner_after);
};
