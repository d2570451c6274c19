/*
 * Describes the city controller and the sound controller to the type registry by tying text names
 * to member pointers. RegisterCityControllerTypes is the way in: it opens one builder for
 * GameplayManager, passes it through four helpers that add their entries to it, then registers
 * GameplaySoundController as a type of its own. Fields go in as Optional or State, methods as
 * Operation, and the static pointers as Instance. The strings are a contract with text written
 * elsewhere, so renaming a member in C++ must not silently change its string.
 */
#include "driving/DrivingTypes.h"
#include "driving/GameplayManager.h"
#include "driving/GameplaySoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace {

using GM = GameplayManager;

// A template because the builder's type comes from the registry and is never spelled out here; the
// helper works on the caller's builder through a reference, not on a copy.
template <class Builder>
void RegisterContainers(Builder& type) {
  // Mode roots, level groups and object lists. SetOpponentsStopped walks multiplayerOpponents and
  // skips references that do not resolve, so a gap in that list does no harm there.
  type.Optional("city", &GM::city)
      .Optional("highway", &GM::highway)
      .Optional("multiplayerMode", &GM::multiplayerMode)
      .Optional("freeDriveMode", &GM::freeDriveMode)
      .Optional("highwayTrafficAI", &GM::highwayTrafficAI)
      .Optional("multiplayerTrafficAI", &GM::multiplayerTrafficAI)
      .Optional("pickDropLevels", &GM::pickDropLevels)
      .Optional("parkingLevels", &GM::parkingLevels)
      .Optional("highwayLevels", &GM::highwayLevels)
      .Optional("busTemplates", &GM::busTemplates)
      .Optional("multiplayerOpponents", &GM::multiplayerOpponents)
      .Optional("dropOffPassengers", &GM::dropOffPassengers);
}

// Screen objects, texts and the canvas. Other code depends on several of these: ShowHud toggles
// topUI, controllerButtons and cityMap together, while LevelBot watches startEngineButton, topUI
// and winMenu to tell how far a level has come, and reads storyText for its log.
template <class Builder>
void RegisterHud(Builder& type) {
  type.Optional("blackOverlay", &GM::blackOverlay)
      .Optional("topUI", &GM::topUI)
      .Optional("controllerButtons", &GM::controllerButtons)
      .Optional("startEngineButton", &GM::startEngineButton)
      .Optional("nextLevelButton", &GM::nextLevelButton)
      .Optional("cityMap", &GM::cityMap)
      .Optional("offroadMap", &GM::offroadMap)
      .Optional("WatchVideoPopUp", &GM::WatchVideoPopUp)
      .Optional("winMenu", &GM::winMenu)
      .Optional("failMenu", &GM::failMenu)
      .Optional("pauseMenu", &GM::pauseMenu)
      .Optional("loadingScreen", &GM::loadingScreen)
      .Optional("loadingBar", &GM::loadingBar)
      .Optional("BG", &GM::BG)
      .Optional("coinsConfetti", &GM::coinsConfetti)
      .Optional("HighwayPrize", &GM::HighwayPrize)
      .Optional("DashBoard", &GM::DashBoard)
      .Optional("steeringWheel", &GM::steeringWheel)
      .Optional("steeringArrows", &GM::steeringArrows)
      .Optional("tiltSteering", &GM::tiltSteering)
      .Optional("drivingCamera", &GM::drivingCamera)
      .Optional("storyText", &GM::storyText)
      .Optional("randomText", &GM::randomText)
      .Optional("PlayerSpeed", &GM::PlayerSpeed)
      .Optional("levelCashText", &GM::levelCashText)
      .Optional("earnedCashText", &GM::earnedCashText)
      .Optional("totalCashText", &GM::totalCashText)
      .Optional("mainCanvas", &GM::mainCanvas);
}

// Two kinds of entry share this helper: texts, clips, skies and weather objects are Optional,
// while values that belong to the running game are State. Keep a new field on the side that
// matches who sets it.
template <class Builder>
void RegisterContent(Builder& type) {
  // SpawnedBus and RespawnPoint resolve the spawnedBus and respawnTransform entries, which are
  // State because they describe the current run.
  type.Optional("storyTextsList", &GM::storyTextsList)
      .Optional("randomTextsList", &GM::randomTextsList)
      .Optional("RandomAudioClips", &GM::RandomAudioClips)
      .Optional("passengerAudioClips", &GM::passengerAudioClips)
      .Optional("BGAudioClips", &GM::BGAudioClips)
      .Optional("DaySkyBox", &GM::DaySkyBox)
      .Optional("RainSkyBox", &GM::RainSkyBox)
      .Optional("StormSkyBox", &GM::StormSkyBox)
      .Optional("Rain", &GM::Rain)
      .Optional("Storm", &GM::Storm)
      .Optional("sky", &GM::sky)
      .Optional("truckURL", &GM::truckURL)
      .State("spawnedBus", &GM::spawnedBus)
      .State("currentLevel", &GM::currentLevel)
      .State("respawnTransform", &GM::respawnTransform)
      .State("audioIndex", &GM::audioIndex)
      .State("randomST", &GM::randomST)
      .State("far", &GM::far)
      .State("isActivated", &GM::isActivated)
      .State("opponentIndex", &GM::opponentIndex)
      .State("lastSceneRequest", &GM::lastSceneRequest);
}

// Makes methods reachable by name. LevelBot sends the console the text "press
// GameplayManager.StartEngine", which joins the type name to one of these strings, so changing
// either one means changing the bot as well.
template <class Builder>
void RegisterOperations(Builder& type) {
  type.Operation("ShowStoryText", &GM::ShowStoryText)
      .Operation("WeatherChange", &GM::WeatherChange)
      .Operation("Stormy", &GM::Stormy)
      .Operation("Rainy", &GM::Rainy)
      .Operation("Sunny", &GM::Sunny)
      .Operation("RandomSoundAndText", &GM::RandomSoundAndText)
      .Operation("ToggleActivation", &GM::ToggleActivation)
      .Operation("DeactivateObject", &GM::DeactivateObject)
      .Operation("NextLevelButton", &GM::NextLevelButton)
      .Operation("StartEngine", &GM::StartEngine)
      .Operation("HeadLightsButton", &GM::HeadLightsButton)
      .Operation("RightIndicatorButton", &GM::RightIndicatorButton)
      .Operation("LefttIndicatorButton", &GM::LefttIndicatorButton)
      .Operation("AlertIndicatorButton", &GM::AlertIndicatorButton)
      .Operation("SeatBeltButton", &GM::SeatBeltButton)
      .Operation("EnableHorn", &GM::EnableHorn)
      .Operation("DisableHorn", &GM::DisableHorn)
      .Operation("ChangeRadio", &GM::ChangeRadio)
      .Operation("InteriorOn", &GM::InteriorOn)
      .Operation("ControllerSelection", &GM::ControllerSelection)
      .Operation("RespawnBus", &GM::RespawnBus)
      .Operation("PauseButton", &GM::PauseButton)
      .Operation("ResumeButton", &GM::ResumeButton)
      .Operation("HomeButton", &GM::HomeButton)
      .Operation("ReplayButton", &GM::ReplayButton)
      .Operation("ExitGame", &GM::ExitGame)
      .Operation("TruckAD", &GM::TruckAD)
      .Operation("Watch500VideoButton", &GM::Watch500VideoButton)
      .Operation("GiveWatch500VideoReward", &GM::GiveWatch500VideoReward)
      .Operation("MuteInGame", &GM::MuteInGame)
      .Operation("UnMuteInGame", &GM::UnMuteInGame);
}

// Takes the registry instead of a builder, because the sounds belong to a second type with its own
// entry.
void RegisterSounds(engine::TypeRegistry& types) {
  using S = GameplaySoundController;
  // Eleven sources are registered, but OnSoundVolumeChange rescales seven of them: bgMusic, horn,
  // randomSound and levelStart are not in its table. A new effect that should follow the volume
  // setting has to be added there as well as here.
  types.Register<S>("GameplaySoundController")
      .Optional("bgMusic", &S::bgMusic)
      .Optional("horn", &S::horn)
      .Optional("click", &S::click)
      .Optional("engineStart", &S::engineStart)
      .Optional("win", &S::win)
      .Optional("fail", &S::fail)
      .Optional("scream", &S::scream)
      .Optional("randomSound", &S::randomSound)
      .Optional("coinsCollection", &S::coinsCollection)
      .Optional("cutSceneEngine", &S::cutSceneEngine)
      .Optional("levelStart", &S::levelStart)
      .Instance("instance", &S::instance)
      .Operation("OnSoundVolumeChange", &S::OnSoundVolumeChange)
      .Operation("OnMusicVolumeChange", &S::OnMusicVolumeChange);
}

}  // namespace

void RegisterCityControllerTypes(engine::TypeRegistry& types) {
  // Held in a named variable because the helpers take a non-const reference, which a temporary
  // could not bind to.
  auto type = types.Register<GameplayManager>("GameplayManager");
  // Passes the address of the static pointer, not its value, so it does not matter that no manager
  // may exist yet.
  type.Instance("instance", &GM::instance);
  RegisterContainers(type);
  RegisterHud(type);
  RegisterContent(type);
  RegisterOperations(type);
  RegisterSounds(types);
}
