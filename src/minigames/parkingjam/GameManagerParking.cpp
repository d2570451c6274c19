/*
 * Runs one parking-jam level from the saved progress to the win. Start picks the level, copies the
 * lot template, gives the copy its level file and has it built. Update then counts the objects
 * tagged Player each frame and calls GameWin once none is left. GameWin stores the progress that
 * the next Start and RetryLevel read.
 */
#include "minigames/parkingjam/GameManagerParking.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/AdFacade.h"
#include "core/AnalyticsEvents.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "minigames/parkingjam/JamLot.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/ColorGrading.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SkySettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"

// Walks from this object up through its parents, because copying any of them would copy this
// manager too.
bool GameManagerParking::ContainsThisManager(const engine::GameObject& lot) const {
  for (const engine::GameObject* at = &gameObject(); at; at = at->parent()) {
    if (at == &lot) return true;
  }
  return false;
}

void GameManagerParking::Start() {
  Ads().ShowAdSmart();
  const int stored = prefs::Read(*services().prefs, prefs::Level);
  // Past the last level the board replays it rather than showing an empty lot; the saved
  // progress stays as it is.
  replay = stored >= kLevelCount;
  // A stored 30 is held at index 29 and shown as LEVEL : 30, with replay set; a negative value
  // becomes 0.
  CurrentLevel = std::clamp(stored, 0, kLevelCount - 1);
  scene::SetText(*this, LevelIndicator, fmt::format("LEVEL : {}", CurrentLevel + 1));
  scene::SetText(*this, GameWinText, std::to_string(CurrentLevel + 1));
  SetAmbient();

  engine::GameObject* original = Resolve(lotTemplate);
  // Returning here leaves lotReady false, so a board without cars does not count as won.
  if (!original || CurrentLevel >= static_cast<int>(Levels.size())) {
    engine::log::Error(fmt::format("GameManagerParking: no lot for level {}", CurrentLevel + 1));
    return;
  }
  if (ContainsThisManager(*original)) {
    // Its copy would hold a manager of its own, which would copy the lot again, for ever.
    engine::log::Error(fmt::format(
        "GameManagerParking on \"{}\": lotTemplate \"{}\" contains this manager; no lot is laid "
        "out",
        gameObject().Path(), original->Path()));
    return;
  }
  engine::GameObject& lot_object = world().Instantiate(*original);
  lot_object.set_name(fmt::format("Level {}", CurrentLevel + 1));
  JamLot* lot = lot_object.GetComponent<JamLot>();
  if (!lot) return;
  // The file has to be set before Build, which lays out the level it names.
  lot->levelFile = Levels[static_cast<size_t>(CurrentLevel)];
  lot_object.SetActive(true);
  lotReady = lot->Build();
  if (lotReady && services().input) {
    const glm::vec2 screen = services().input->screenSize();
    // A screen height of 0 would divide by zero, so 16:9 stands in.
    lot->FrameCamera(screen.y > 0 ? screen.x / screen.y : 16.0f / 9.0f);
  }
}

void GameManagerParking::Update() {
  TotalCars = static_cast<int>(world().FindAllWithTag(tags::Player).size());
  if (TotalCars == 0 && lotReady && !isActive) GameWin();
}

void GameManagerParking::GameWin() {
  // Update checks this flag; without it the win would be handled again on the next frame and the
  // stored level raised each time.
  isActive = true;
  if (engine::GameObject* win = Resolve(WinUI)) win->SetActive(true);
  if (engine::GameObject* hud = Resolve(GameUI)) hud->SetActive(false);
  if (engine::GameObject* cam = Resolve(Cam)) {
    if (auto* grading = cam->GetComponent<engine::ColorGrading>()) grading->TurnOn();
  }
  if (engine::ParticleEmitter* stars = Resolve(Stars)) stars->Play();
  const int stored = prefs::Read(*services().prefs, prefs::Level);
  // Winning the level shown as LEVEL : 5 finds 4 stored and writes 5, which is also the number in
  // the event. A replay writes back the value it found.
  const int next = replay ? stored : stored + 1;
  prefs::Write(*services().prefs, prefs::Level, next);
  Ads().LogEvent(events::LevelEvent(events::ParkingJamLevelComplete, next));
  Ads().ShowNonVideo_Interstitial();
}

void GameManagerParking::LoadMenu() {
  services().scenes->LoadScene(scenes::kMenuName);
  Ads().HideSmartBannerAd();
}

// After a win the stored level is already raised, so loading the board again brings the next lot.
// After the last level 30 is stored, which leads to the menu.
void GameManagerParking::RetryLevel() {
  // Every level won: back to the menu instead of the board.
  if (prefs::Read(*services().prefs, prefs::Level) >= kLevelCount) {
    services().scenes->LoadScene(scenes::kMenuName);
  } else {
    services().scenes->LoadScene(scenes::kGameParking);
  }
  Ads().ShowAdSmart();
}

void GameManagerParking::SetAmbient() {
  if (color.empty()) return;
  // One of the first five colours, from the game's seeded series: a headless run replays it.
  const auto pick = static_cast<size_t>(
      engine::RandomRange(0, static_cast<int>(std::min<size_t>(color.size(), 5))));
  // The colour is picked once before the loop, so all skies get the same one. Dividing by 255
  // turns 255, 51, 0 into 1, 0.2, 0.
  for (engine::SkySettings* sky : world().ComponentsOfType<engine::SkySettings>()) {
    const glm::vec3 c = color[pick] / 255.0f;
    sky->ambientColor = {c.r, c.g, c.b, 1.0f};
  }
}
