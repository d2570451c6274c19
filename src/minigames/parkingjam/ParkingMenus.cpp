/*
 * Runs the parking-jam splash and menu: the splash waits 1.5 seconds and loads the menu scene,
 * whose actions load another scene or open a link.
 */
#include "minigames/parkingjam/ParkingMenus.h"

#include <fmt/format.h>

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

void SplashParking::Start() { StartSequence(Run()); }

engine::Sequence SplashParking::Run() {
  co_await engine::Wait(1.5);
  services().scenes->LoadScene(scenes::kMenuParking);
}

void SplashParking::OpenVexaloom() { services().device->OpenURL(makerURL); }

void MenuManagerParking::Start() {
  // The stored level counts from zero, so a saved 0 shows as "Current Level : 1". A label that
  // does not resolve is skipped.
  if (engine::Text* label = Resolve(LevelText)) {
    label->text =
        fmt::format("Current Level : {}", prefs::Read(*services().prefs, prefs::Level) + 1);
  }
}

void MenuManagerParking::Update() {
  const engine::Input* input = services().input;
  // Without an input service the pause action is simply not read.
  if (input && input->Pressed(engine::InputAction::Pause)) Home();
}

void MenuManagerParking::Home() { services().scenes->LoadScene(scenes::kMenu); }

void MenuManagerParking::LoadGame() { services().scenes->LoadScene(scenes::kGameParking); }
void MenuManagerParking::MoreGames() { services().device->OpenURL(MoreGamesURL); }
void MenuManagerParking::RateUs() { services().device->OpenURL(RateUsURL); }
