/*
 * Sets up and runs the city scene for the stored mode. Start shows the environment and level root,
 * clones the chosen bus at the root's spawn point, then starts the opening line or the race
 * count-down and sets the weather. Mode and level come from the preference store, which is also
 * how the next level is handed to the reloaded scene. The bus, story panel, race, keys and pop-up
 * are handled by member helpers that work on this object's fields, so spawning has to come before
 * anything that asks for the bus.
 */
#include "driving/GameplayManager.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "core/AnalyticsEvents.h"
#include "core/AnimationStates.h"
#include "core/GameMode.h"
#include "core/NoInterNet.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/CutSceneBus.h"
#include "driving/GameplaySoundController.h"
#include "driving/scene/AmbientLoop.h"
#include "driving/scene/StoryPanel.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/WaypointMover.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Minimap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

GameplayManager* GameplayManager::instance = nullptr;

namespace {

// Levels run 0..14: level 13 can still lead on to 14, and level 14 has no next one.
constexpr int kLastLevelWithNext = 13;

}  // namespace

GameplayManager::~GameplayManager() {
  // The check spares the pointer of another controller that has taken over in the meantime.
  if (instance == this) instance = nullptr;
}

void GameplayManager::Awake() {
  instance = this;
  // Publishing this early lets other behaviours find the controller before its Start has run;
  // Start repeats it.
  seam_.Publish();
}

void GameplayManager::OnDestroy() {
  if (instance == this) instance = nullptr;
  seam_.Withdraw();
}

void GameplayManager::Start() {
  Ads().ShowAdSmart();
  instance = this;
  seam_.Publish();
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
  // The audio and clock services are not owned by this scene, so volume and time scale are set
  // here instead of relying on what was left in them, such as a changed time scale.
  if (services().audio) services().audio->SetListenerVolume(1);
  services().clock->SetTimeScale(1);
  scene::Show(*this, blackOverlay, true);
  prefs::Write(*services().prefs, prefs::SecondStop, 0);
  // Has to run before the steps below: it spawns the bus whose engine is switched off and sets the
  // currentLevel that decides on the next-level button.
  SetUpMode();
  if (engine::GameObject* reset = world().FindWithTag(tags::ResetPoint)) {
    respawnTransform = reset->ref();
  }
  scene::Show(*this, topUI, false);
  scene::Show(*this, controllerButtons, false);
  if (auto* bus = BusController()) bus->engineRunning = false;
  const int mode = prefs::Read(*services().prefs, prefs::SelectedMode);
  // Career level 13 keeps the button and level 14 loses it. Multiplayer and FreeDrive have no
  // level list to move along, so they lose it whatever currentLevel is.
  if (currentLevel > kLastLevelWithNext || mode == static_cast<int>(GameMode::Multiplayer) ||
      mode == static_cast<int>(GameMode::FreeDrive)) {
    scene::Show(*this, nextLevelButton, false);
  }
  WeatherChange();
}

// --- Mode set-up ----------------------------------------------------------------------------

void GameplayManager::SetUpMode() {
  // FreeDrive and Multiplayer leave currentLevel at its initial 0, as they use a single container
  // instead of a list of level roots.
  const int mode = prefs::Read(*services().prefs, prefs::SelectedMode);
  const int level = prefs::Read(*services().prefs, prefs::SelectedLevel);
  switch (static_cast<GameMode>(mode)) {
    case GameMode::Parking:
      SetUpLevel(parkingLevels, level, true);
      break;
    case GameMode::Multiplayer:
      SetUpMultiplayer();
      break;
    case GameMode::Highway:
      scene::Show(*this, highway, true);
      SetUpLevel(highwayLevels, level, false);
      scene::Show(*this, highwayTrafficAI, true);
      break;
    case GameMode::FreeDrive:
      scene::Show(*this, city, true);
      scene::Show(*this, freeDriveMode, true);
      SpawnIn(freeDriveMode, true);
      Ads().LogEvent(events::CityFreeMode);
      break;
    default:
      // Career and any unknown mode share this branch. ShowStoryText falls back in the same way,
      // so the level and the opening line agree.
      if (mode != static_cast<int>(GameMode::Career)) {
        engine::log::Error(
            fmt::format("GameplayManager: stored \"{}\" is {}, not a city mode; playing Career",
                        "SelectedMode", mode));
      }
      SetUpLevel(pickDropLevels, level, true);
      break;
  }
  ShowStoryText();
}

void GameplayManager::SetUpLevel(const std::vector<engine::ObjectRef>& levels, int level,
                                 bool in_city) {
  if (in_city) scene::Show(*this, city, true);
  // The range is tested before the index is used. With 15 roots, a stored 15 or -1 becomes level
  // 0, and so does an index whose root does not resolve. The stored preference itself is left
  // unchanged.
  if (level < 0 || level >= static_cast<int>(levels.size()) || !Resolve(levels[level])) {
    engine::log::Error(fmt::format(
        "GameplayManager: stored \"SelectedLevel\" is {}, expected a level 0..{}; playing level 0",
        level, static_cast<int>(levels.size()) - 1));
    level = 0;
  }
  currentLevel = level;
  // The fallback to level 0 still needs at least one entry; without this return an empty list
  // would be indexed below.
  if (levels.empty()) return;
  scene::Show(*this, levels[level], true);
  SpawnIn(levels[level], in_city);
}

void GameplayManager::SetUpMultiplayer() {
  scene::Show(*this, highway, true);
  scene::Show(*this, multiplayerMode, true);
  SpawnIn(multiplayerMode, false);
  // The obstacle sits on the cloned bus, so it can be disabled only after SpawnIn. With it off,
  // the bus no longer counts as a navigation obstacle in the race.
  if (engine::GameObject* bus = Resolve(spawnedBus)) {
    if (auto* obstacle = bus->GetComponent<engine::NavMeshObstacle>()) obstacle->SetEnabled(false);
  }
  opponentIndex = race_.ShowOneOpponent();
}

// Clones the stored bus at child 1 of `container`, the spawn point.
void GameplayManager::SpawnIn(const engine::ObjectRef& container, bool minimap) {
  engine::GameObject* root = Resolve(container);
  engine::GameObject* spawn = root ? root->child(1) : nullptr;
  // A root that does not resolve and a root without a second child both end here, leaving the
  // scene without a bus; later code therefore checks for one.
  if (!spawn) {
    engine::log::Error(fmt::format("GameplayManager: \"{}\" has no spawn point (child 1)",
                                   root ? root->name() : std::string("a level root")));
    return;
  }
  SpawnBusAt(*spawn);
  engine::GameObject* bus = Resolve(spawnedBus);
  // The bus is checked as well, because SpawnBusAt clones nothing when no template can be picked.
  if (minimap && bus) {
    scene::Show(*this, cityMap, true);
    PointMinimapAt(*bus);
  }
}

void GameplayManager::SpawnBusAt(engine::GameObject& spawn_point) {
  engine::GameObject* original = bus_.Pick(busTemplates, prefs::SelectedBus);
  if (!original) return;
  engine::GameObject& bus = world().Instantiate(*original);
  // The clone is placed before it is activated, so it never becomes active at the template's
  // position.
  bus.transform().SetPosition(spawn_point.transform().position());
  bus.transform().SetRotation(spawn_point.transform().rotation());
  bus.SetActive(true);
  // Handing the clone to bus_ is the last step; SpawnIn resolves spawnedBus as soon as this
  // returns.
  bus_.Drive(bus);
}

void GameplayManager::PointMinimapAt(engine::GameObject& bus) {
  engine::GameObject* panel = Resolve(cityMap);
  engine::GameObject* holder = panel ? panel->child(0) : nullptr;
  // The minimap is looked for under the panel's first child. If any link is missing, its target
  // stays as it was.
  if (!holder) return;
  if (auto* minimap = holder->GetComponentInChildren<engine::Minimap>())
    minimap->target = bus.ref();
}

// --- Opening line and count-down ------------------------------------------------------------

void GameplayManager::ShowStoryText() {
  switch (static_cast<GameMode>(prefs::Read(*services().prefs, prefs::SelectedMode))) {
    case GameMode::Parking:
      StartSequence(story_.Opening("Park your Bus while CAREFULLY avoiding the obstacles"));
      return;
    case GameMode::Highway:
      StartSequence(story_.Opening(
          "Use your driving skills to Transport the Passengers over long distances on HIGHWAY"));
      return;
    case GameMode::FreeDrive:
      StartSequence(story_.Opening("Drive your heart out in the free drive mode"));
      return;
    case GameMode::Multiplayer:
      StartSequence(race_.CountDown());
      return;
    default:
      break;
  }
  // If the list has 10 lines, level 12 opens with an empty line instead of reading past the end.
  const bool authored = currentLevel >= 0 && currentLevel < static_cast<int>(storyTextsList.size());
  StartSequence(story_.Opening(authored ? storyTextsList[currentLevel] : std::string()));
}

void GameplayManager::ShowStoryPanel(const std::string& line) { story_.Show(line); }

void GameplayManager::HideStoryPanel() { story_.Hide(); }

// --- Weather ----------------------------------------------------------------------------------

void GameplayManager::WeatherChange() {
  if (prefs::Read(*services().prefs, prefs::SelectedMode) == static_cast<int>(GameMode::Highway)) {
    Stormy();
    return;
  }
  WeatherForStoredLevel();
}

// --- Ambient sounds and texts, the watch-video pop-up ---------------------------------------

void GameplayManager::RandomSoundAndText() {
  StartSequence(driving_scene::AmbientTurns(*this, {randomText, randomTextsList, RandomAudioClips},
                                            randomST));
}

void GameplayManager::ToggleActivation() { popUp_.Show(); }

void GameplayManager::DeactivateObject() { popUp_.Hide(); }

// --- Next level -------------------------------------------------------------------------------

void GameplayManager::NextLevelButton() {
  const int level = prefs::Read(*services().prefs, prefs::SelectedLevel);
  // The new level is stored before leaving because the reloaded city scene reads it in SetUpMode:
  // pressing the button on level 4 stores 5, and level root 5 is shown next.
  prefs::Write(*services().prefs, prefs::SelectedLevel, level + 1);
  StartSequence(LeaveSequence(scenes::kCity, true));
}

// --- Every frame ------------------------------------------------------------------------------

void GameplayManager::Update() {
  keys_.Read(services().input);
  engine::Text* label = Resolve(PlayerSpeed);
  const engine::VehicleController* bus = BusController();
  // The speed is rounded to a whole number, so 57.6 reads 58. Without a bus the label keeps its
  // last text.
  if (label && bus) label->text = fmt::format("{:.0f}", bus->speed);
}

// --- Shared pieces ----------------------------------------------------------------------------

engine::VehicleController* GameplayManager::BusController() const { return bus_.Controller(); }

engine::Rigidbody* GameplayManager::BusBody() const { return bus_.Body(); }

void GameplayManager::ShowLoadingPanel() {
  // The screen is shown before its animations are played, so that they start on a visible object.
  scene::Show(*this, loadingScreen, true);
  scene::Play(*this, loadingBar, states::LoadingBar);
  scene::Play(*this, loadingScreen, states::MenuOn);
}

void GameplayManager::Click() {
  if (GameplaySoundController::instance) {
    GameplaySoundController::instance->Play(GameplaySoundController::instance->click);
  }
}
