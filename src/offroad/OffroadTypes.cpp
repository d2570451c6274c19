/*
 * Binds the offroad behaviours' C++ members to the text names under which a type registry knows
 * them. RegisterOffroadTypes opens the entry for OffRoadManager and passes that one builder
 * through two functions, one for its data and one for its callable methods; RegisterCinematics
 * then adds the smaller behaviours whole. The strings are a contract with whatever looks them up,
 * so renaming a C++ member should leave them as they are.
 */
#include "offroad/OffroadTypes.h"

#include "offroad/DropCollider.h"
#include "offroad/LevelManagerOffroad.h"
#include "offroad/OffRoadManager.h"
#include "offroad/OffroadGuideFeed.h"
#include "offroad/PickUpCollider.h"
#include "offroad/PlayerOffRoad.h"
#include "offroad/WalkBehaviour.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace {

// Takes the builder by reference and drops what the chain returns, so the entries have to land in
// the caller's builder. A new member of OffRoadManager stays unknown to the registry until it has
// a line here.
void RegisterFields(engine::TypeBuilder<OffRoadManager>& type) {
  using OM = OffRoadManager;
  // Odd spellings such as "Dasshboard" are the registered names and must match the text that
  // refers to them. `Levels`, `position` and `compPos` run in parallel: SceneFault looks up the
  // same level index in all three. The function given last resets the static `instance`, which
  // belongs to no single object and so is not cleared by making a new manager.
  type.Field("Busses", &OM::Busses)
      .Field("Levels", &OM::Levels)
      .Field("position", &OM::position)
      .Field("compPos", &OM::compPos)
      .Optional("FreeMode", &OM::FreeMode)
      .Optional("gamePlayCanvas", &OM::gamePlayCanvas)
      .Optional("Dasshboard", &OM::Dasshboard)
      .Optional("miniMap", &OM::miniMap)
      .Optional("drivingCamera", &OM::drivingCamera)
      .Optional("drivingCameraRig", &OM::drivingCameraRig)
      .Optional("loadingPanel", &OM::loadingPanel)
      .Optional("completePanel", &OM::completePanel)
      .Optional("failedPanel", &OM::failedPanel)
      .Optional("pausedPanel", &OM::pausedPanel)
      .Optional("CoinText", &OM::CoinText)
      .Optional("Hover", &OM::Hover)
      .Optional("hitEmoji", &OM::hitEmoji)
      .Optional("coinsConfetti", &OM::coinsConfetti)
      .Optional("storyText", &OM::storyText)
      .Optional("startEngineButton", &OM::startEngineButton)
      .Optional("blackOverlay", &OM::blackOverlay)
      .Optional("randomText", &OM::randomText)
      .Optional("levelCashText", &OM::levelCashText)
      .Optional("earnedCashText", &OM::earnedCashText)
      .Optional("totalCashText", &OM::totalCashText)
      .Optional("DoorOpenBtn", &OM::DoorOpenBtn)
      .Optional("FuelFillUpPanel", &OM::FuelFillUpPanel)
      .Optional("TollPanel", &OM::TollPanel)
      .Optional("WatchVideoPopUp", &OM::WatchVideoPopUp)
      .Optional("DaySkyBox", &OM::DaySkyBox)
      .Optional("RainSkyBox", &OM::RainSkyBox)
      .Optional("StormSkyBox", &OM::StormSkyBox)
      .Optional("Rain", &OM::Rain)
      .Optional("Storm", &OM::Storm)
      .Optional("sky", &OM::sky)
      .Field("storyTextsList", &OM::storyTextsList)
      .Field("randomTextsList", &OM::randomTextsList)
      .Field("RandomAudioClips", &OM::RandomAudioClips)
      .Field("BGAudioClips", &OM::BGAudioClips)
      .Optional("passengerAudioClips", &OM::passengerAudioClips)
      .Optional("dropOffPassengers", &OM::dropOffPassengers)
      .Optional("truckURL", &OM::truckURL)
      .State("spawnedBus", &OM::spawnedBus)
      .State("currentLevel", &OM::currentLevel)
      .State("respawnTransform", &OM::respawnTransform)
      .State("audioIndex", &OM::audioIndex)
      .State("randomST", &OM::randomST)
      .State("far", &OM::far)
      .State("isActivated", &OM::isActivated)
      .State("lastSceneRequest", &OM::lastSceneRequest)
      .Instance("instance", &OM::instance)
      .OnProcessStart([] { OffRoadManager::instance = nullptr; });
}

// Fills the same builder as RegisterFields, so both must be given the same `type`.
void RegisterOperations(engine::TypeBuilder<OffRoadManager>& type) {
  using OM = OffRoadManager;
  // The declared pointer type settles that the LevelComplete without parameters is meant; a
  // template parameter cannot be deduced from the bare name of an overloaded method.
  void (OM::*complete)() = &OM::LevelComplete;
  type.Operation("StartEngine", &OM::StartEngine)
      .Operation("Pause", &OM::Pause)
      .Operation("Resume", &OM::Resume)
      .Operation("Home", &OM::Home)
      .Operation("Retry", &OM::Retry)
      .Operation("Next", &OM::Next)
      .Operation("Buttons", &OM::Buttons)
      .Operation("Steering", &OM::Steering)
      .Operation("Tilt", &OM::Tilt)
      .Operation("HeadLightsButton", &OM::HeadLightsButton)
      .Operation("RightIndicatorButton", &OM::RightIndicatorButton)
      .Operation("LefttIndicatorButton", &OM::LefttIndicatorButton)
      .Operation("AlertIndicatorButton", &OM::AlertIndicatorButton)
      .Operation("SeatBeltButton", &OM::SeatBeltButton)
      .Operation("EnableHorn", &OM::EnableHorn)
      .Operation("DisableHorn", &OM::DisableHorn)
      .Operation("ChangeRadio", &OM::ChangeRadio)
      .Operation("InteriorOn", &OM::InteriorOn)
      .Operation("RespawnBus", &OM::RespawnBus)
      .Operation("DoorOpen", &OM::DoorOpen)
      .Operation("refill", &OM::refill)
      .Operation("WatchToRefill", &OM::WatchToRefill)
      .Operation("TollPlazaPay", &OM::TollPlazaPay)
      .Operation("WatchToTollPlaza", &OM::WatchToTollPlaza)
      .Operation("WatchVideo", &OM::WatchVideo)
      .Operation("TruckAD", &OM::TruckAD)
      .Operation("Sunny", &OM::Sunny)
      .Operation("Rainy", &OM::Rainy)
      .Operation("Stormy", &OM::Stormy)
      .Operation("LevelComplete", complete)
      .Operation("LevelFail", &OM::LevelFail)
      .Operation("GameplayCanvasOff", &OM::GameplayCanvasOff)
      .Operation("GameplayCanvasON", &OM::GameplayCanvasON)
      .Operation("showInter", &OM::showInter)
      .Operation("ToggleActivation", &OM::ToggleActivation)
      .Operation("DeactivateObject", &OM::DeactivateObject);
}

// Takes the registry and not a builder, since it opens an entry for each of several types.
void RegisterCinematics(engine::TypeRegistry& types) {
  // `instance` is a static shared by all PlayerOffRoad objects, so it gets a reset function like
  // the manager's. The private door_opened_ has no entry and stays out of the registry.
  types.Register<PlayerOffRoad>("PlayerOffRoad")
      .Optional("Door", &PlayerOffRoad::Door)
      .Optional("DoorCam", &PlayerOffRoad::DoorCam)
      .Optional("Destination", &PlayerOffRoad::Destination)
      .State("pickup", &PlayerOffRoad::pickup)
      .State("tollplaza", &PlayerOffRoad::tollplaza)
      .Instance("instance", &PlayerOffRoad::instance)
      .OnProcessStart([] { PlayerOffRoad::instance = nullptr; })
      .Operation("OpenDoor", &PlayerOffRoad::OpenDoor);
  // `cutSceneCamera` is set from outside, and SceneFault refuses a level whose first pick-up has a
  // camera that does not resolve. `played` is written by the collider itself: OnTriggerEnter sets
  // it so that a second entry does not start the cinematic again.
  types.Register<PickUpCollider>("PickUpCollider")
      .Field("cutSceneCamera", &PickUpCollider::cutSceneCamera)
      .State("played", &PickUpCollider::played);
  types.Register<DropCollider>("DropCollider")
      .Field("cutSceneCamera", &DropCollider::cutSceneCamera)
      .State("played", &DropCollider::played);
  types.Register<LevelManagerOffroad>("LevelManagerOffroad")
      .Optional("thingsToDeActive", &LevelManagerOffroad::thingsToDeActive)
      .Optional("thingsToActive", &LevelManagerOffroad::thingsToActive)
      .Field("timerForCutScene", &LevelManagerOffroad::timerForCutScene);
  // Has no data of its own; the entry exists for the type name alone.
  types.Register<OffroadGuideFeed>("OffroadGuideFeed");
  // Of the public data members only `destination` is registered; `animator` and `agent` are raw
  // pointers, not object references.
  types.Register<WalkBehaviour>("WalkBehaviour")
      .State("destination", &WalkBehaviour::destination)
      .Operation("walkCharacter", &WalkBehaviour::walkCharacter);
}

}  // namespace

void RegisterOffroadTypes(engine::TypeRegistry& types) {
  auto type = types.Register<OffRoadManager>("OffRoadManager");
  RegisterFields(type);
  RegisterOperations(type);
  RegisterCinematics(types);
}
