/*
 * Runs the fun scene's short levels from button press to return to free driving. LvlStart looks
 * the name up and either starts a run with a pick-up counter or a stunt level; both then go
 * through MoveToStart, which holds the bus, fades, moves it and releases it. PlayerFunMode counts
 * touches in chCount and calls OffAllLevels on completion, and FinishSequence celebrates, hides
 * the levels and releases the bus. Both sequences are coroutines that wait in game time, so
 * objects are looked up again after a wait.
 */
#include "funmode/ShortLevels.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "core/AnalyticsEvents.h"
#include "core/AnimationStates.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "funmode/FunGoals.h"
#include "funmode/FunSceneManager.h"
#include "funmode/PlayerFunMode.h"
#include "funmode/SequentialCoinManager.h"
#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/vehicle/VehicleController.h"

ShortLevels* ShortLevels::instance = nullptr;

namespace {

// The bus is moved after 1.5 seconds, between the two halves, and released after 3.0.
constexpr double kFadeSeconds = 1.5;           // each half of the start's fade
constexpr double kConfettiAfter = 0.5;         // from the completing touch
constexpr double kCelebrationSeconds = 3.0;    // confetti, then the complete panel
// With the two waits before it, the bus is released 0.5 + 3.0 + 4.6 = 8.1 seconds after the
// completing touch.
constexpr double kCompletePanelSeconds = 4.6;  // then free driving again

// An index outside the list yields an empty reference instead of reading past the end. kNone is
// static because the function returns a reference, which must outlive the call.
const engine::ObjectRef& At(const std::vector<engine::ObjectRef>& list, int index) {
  static const engine::ObjectRef kNone;
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : kNone;
}

}  // namespace

ShortLevels::~ShortLevels() {
  if (instance == this) instance = nullptr;
}

void ShortLevels::Awake() { instance = this; }

void ShortLevels::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Takes the chosen bus for MoveToStart to move, clears the run state, then checks the level lists.
void ShortLevels::Start() {
  FunSceneManager* manager = FunSceneManager::instance;
  if (engine::GameObject* bus = manager ? manager->ChosenBus() : nullptr) Truck = bus->ref();
  LvlCount = 0;
  chCount = 0;
  if (auto fault = ListFault()) {
    // A level button that starts nothing leaves the player wondering: the scene is not played.
    engine::log::Error(*fault + "; back to the menu");
    services().scenes->LoadScene(scenes::kMenuName);
  }
}

// Checks the six lists in the order written and reports the first incomplete one, or nothing when
// all pass. An entry that does not resolve counts as missing, so three entries with one dead
// reference give "expected 3 objects, got 2". Entries beyond the third are not looked at.
std::optional<std::string> ShortLevels::ListFault() const {
  const struct {
    const char* field;
    const std::vector<engine::ObjectRef>& list;
  } lists[] = {{"Ch_Lvl", Ch_Lvl},           {"Ch_Pos", Ch_Pos},       {"GiftBox_Lvl", GiftBox_Lvl},
               {"GiftBox_Pos", GiftBox_Pos}, {"Stunt_Lvl", Stunt_Lvl}, {"Stunt_Pos", Stunt_Pos}};
  for (const auto& [field, list] : lists) {
    int found = 0;
    for (int i = 0; i < kLevelsAKind; ++i) found += Resolve(At(list, i)) ? 1 : 0;
    if (found < kLevelsAKind) {
      const engine::SceneManager* scenes = services().scenes;
      const engine::SceneEntry* entry = scenes ? scenes->Find(scenes->activeSceneIndex()) : nullptr;
      return fmt::format(
          "{}: object \"{}\", ShortLevels field \"{}\": expected {} objects (levels 1 to {}), "
          "got {}",
          entry ? entry->file : std::string("the fun scene"), gameObject().name(), field,
          kLevelsAKind, kLevelsAKind, found);
    }
  }
  return std::nullopt;
}

// Despite its name this stores a value: the goal tier that PlayerFunMode::Count checks against.
// LvlStart does not set it, so it has to be given the number of the level being started for the
// goal to match the total shown.
void ShortLevels::GetLvlValue(int num) { LvlCount = num; }

void ShortLevels::LvlStart(const std::string& name) {
  // The video button shares this entry point but names no level; it writes its preference before
  // asking for the ad and starts nothing.
  if (name == fun::kVideo) {
    prefs::Write(*services().prefs, prefs::Rewarded, 2);
    Ads().ShowRewadedAd();
    return;
  }
  const std::optional<fun::LevelName> level = fun::FindLevel(name);
  if (!level) {
    lastUnknownLevel = name;
    engine::log::Warn(fmt::format("ShortLevels: no level is named \"{}\"; nothing starts", name));
    return;
  }
  // Level numbers count from 1 and the lists from 0, so level 3 is at index 2.
  const int index = level->number - 1;
  switch (level->kind) {
    case fun::LevelKind::Checkpoint:
      StartRun(At(Ch_Lvl, index), level->number, At(Ch_Pos, index));
      return;
    case fun::LevelKind::GiftBox:
      StartRun(At(GiftBox_Lvl, index), level->number, At(GiftBox_Pos, index));
      return;
    case fun::LevelKind::Stunt:
      scene::Show(*this, At(Stunt_Lvl, index), true);
      if (FunSceneManager* manager = FunSceneManager::instance) {
        // The raised top speed lasts until FinishSequence puts the normal one back.
        if (auto* bus = manager->BusController()) bus->maxspeed = fun::kStuntTopSpeed;
      }
      StartSequence(MoveToStart(At(Stunt_Pos, index)));
      return;
  }
}

// A new run counts from 0, also after one left unfinished, and so its pick-ups start again from
// the first: a count of 0 with pick-ups already taken could never reach the goal. The runs of
// the other levels go away: only this run's pick-ups are on the playground.
void ShortLevels::StartRun(const engine::ObjectRef& level, int number,
                           const engine::ObjectRef& start) {
  // The level's own id is passed over, so replaying a run that is still shown does not switch it
  // off and on.
  for (const auto* runs : {&Ch_Lvl, &GiftBox_Lvl}) {
    for (const engine::ObjectRef& other : *runs) {
      if (other.id != level.id) scene::Show(*this, other, false);
    }
  }
  scene::Show(*this, level, true);
  // Showing a level that is already visible changes nothing, so the pick-ups are explicitly set
  // back to the first one.
  if (engine::GameObject* shown = Resolve(level)) {
    if (auto* pick_ups = shown->GetComponentInChildren<SequentialCoinManager>()) {
      pick_ups->OnAgain();
    }
  }
  const std::optional<fun::Goal> goal = fun::GoalOfTier(number);
  scene::SetText(*this, TotalText, std::to_string(goal ? goal->pickUps : 0));
  // The reset must come before ShowCount, which prints chCount as it stands.
  chCount = 0;
  ShowCount();
  scene::Show(*this, CounterBar, true);
  StartSequence(MoveToStart(start));
}

// Body and controller change together: a held bus is kinematic and ignores the driver, and
// PlayerFunMode ignores its pick-ups. Motion is reset only on holding, so the bus does not carry
// its old speed into the release.
void ShortLevels::HoldBus(bool held) {
  FunSceneManager* manager = FunSceneManager::instance;
  if (!manager) return;
  if (engine::Rigidbody* body = manager->BusBody()) body->SetKinematic(held);
  if (engine::VehicleController* bus = manager->BusController()) {
    bus->canControl = !held;
    if (held) bus->ResetMotion();
  }
}

// The start reference is taken by value because a coroutine keeps its own copy of such a parameter
// across the waits, while a reference could outlive what it points to.
engine::Sequence ShortLevels::MoveToStart(engine::ObjectRef start) {
  scene::Show(*this, CheckPoints, false);
  HoldBus(true);
  scene::Show(*this, FadePanel, true);
  co_await engine::Wait(kFadeSeconds);
  // Looked up after the wait, as either object may have gone meanwhile. If one is missing the bus
  // stays where it is, but the fade still ends and control still returns.
  engine::GameObject* bus = Resolve(Truck);
  engine::GameObject* spot = Resolve(start);
  if (bus && spot) {
    bus->transform().SetPosition(spot->transform().position());
    bus->transform().SetRotation(spot->transform().rotation());
  }
  co_await engine::Wait(kFadeSeconds);
  scene::Show(*this, FadePanel, false);
  HoldBus(false);
}

// Returns at once; the levels stay visible until FinishSequence reaches its last step.
void ShortLevels::OffAllLevels() {
  Ads().LogEvent(events::FunModeLevel);
  StartSequence(FinishSequence());
}

engine::Sequence ShortLevels::FinishSequence() {
  co_await engine::Wait(kConfettiAfter);
  PlayerFunMode* player = PlayerFunMode::instance;
  if (player) scene::Show(*player, player->Confeties, true);
  co_await engine::Wait(kCelebrationSeconds);
  if (FunSceneManager* manager = FunSceneManager::instance) {
    if (auto* bus = manager->BusController()) bus->maxspeed = fun::kNormalTopSpeed;
  }
  // The player is read again because the pointer taken before the three-second wait may no longer
  // be valid.
  if ((player = PlayerFunMode::instance)) scene::Show(*player, player->Confeties, false);
  Ads().ShowNonVideo_Interstitial();
  scene::Show(*this, Completepanel, true);
  co_await engine::Wait(kCompletePanelSeconds);
  // Every list is hidden, so the sequence need not know which kind of level ended. This happens
  // before HoldBus releases the bus, which may still be standing at the finished level's target.
  for (const auto* levels : {&Ch_Lvl, &GiftBox_Lvl, &Stunt_Lvl}) {
    for (const engine::ObjectRef& level : *levels) scene::Show(*this, level, false);
  }
  scene::Show(*this, CheckPoints, true);
  scene::Show(*this, CounterBar, false);
  scene::Show(*this, Completepanel, false);
  HoldBus(false);
}

// Writes only the collected number; the total beside it is set once, in StartRun.
void ShortLevels::ShowCount() { scene::SetText(*this, OutOffText, std::to_string(chCount)); }

void ShortLevels::FlashGreen() { scene::Play(*this, GreenBoarder, states::BorderFlash); }
void ShortLevels::FlashBlue() { scene::Play(*this, BlueBoader, states::BorderFlash); }
