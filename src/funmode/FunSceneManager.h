#pragma once

#include <cstdint>
#include <vector>

#include "driving/scene/ChosenBus.h"
#include "driving/scene/DrivingKeys.h"
#include "driving/scene/PauseCover.h"
#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace engine {
class Rigidbody;
class Text;
class VehicleController;
}  // namespace engine

// The fun scene's controller: shows the chosen bus (the trial bus while a trial runs), applies the
// stored control scheme, owns the HUD canvases, runs pause, resume, home and retry, hands the
// wheel over after the start delay, toggles the interior view and the headlights and keeps the
// speed and coin readouts current. Its haptic pulse is fired when the bus touches a pick-up.
class FunSceneManager : public engine::Component {
 public:
  static FunSceneManager* instance;

  std::vector<engine::ObjectRef> Busses;  // by garage bus index, all hidden as authored
  int CurrentBus = 0;
  engine::ObjectRef busPlayer;  // Busses[CurrentBus], shown
  engine::ObjectRef drivingCamera;
  std::vector<engine::ObjectRef> Hover;  // highlight frame of each control scheme
  engine::ObjectRef DashBoard, PausePanel, ControlPanel, LoadingPanel;
  engine::ObjectRef StartButton;  // goes at the tap: the controls follow after the start delay
  engine::Ref<engine::Text> SpeedText, CoinText;

  int lastSceneRequest = -1;  // build index Home or Retry last asked for, -1 none

  ~FunSceneManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Pause();
  void MediumImpact();  // the device's vibration, as a landed stunt gives it
  void Resume();
  void Home();
  void Retry();
  void Controls();
  void Buttons();
  void Steering();
  void Tilt();
  void Controlshover();
  void InteriorOnOff();
  void HeadLight();
  void GameplayCanvasOff();
  void GameplayCanvasON();
  void StartBtn();

  // Busses[CurrentBus] once the scene has started (chosen on first use, so the behaviours that
  // start with the scene find it whatever their order).
  engine::GameObject* ChosenBus();
  engine::VehicleController* BusController();
  engine::Rigidbody* BusBody();
  // The exterior camera's far clipping distance for this device's memory, metres.
  float StartFarClip() const;

 private:
  void ChooseBus();
  void SetGameplayCanvas(bool shown);
  void SetFarClip(float metres);
  engine::Sequence EngineStartDelay();
  engine::Sequence LoadingSequence(int build_index);
  driving_scene::DrivingKeyOperations KeyOperations();

  bool bus_chosen_ = false;
  driving_scene::ChosenBus bus_{*this, busPlayer, "FunSceneManager"};
  // Real time: the game is frozen behind it.
  driving_scene::PauseCover pause_{*this, LoadingPanel, PausePanel, {3.0, 1.0}};
  driving_scene::DrivingKeys keys_{KeyOperations()};
};
