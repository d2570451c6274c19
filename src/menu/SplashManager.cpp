/*
 * Runs one timed sequence: preference and frame rate first, the app-open ad request after five
 * seconds, the menu scene a second later.
 */
#include "menu/SplashManager.h"

#include "ads/AdFacade.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"

bool SplashManager::once = true;

void SplashManager::Start() { StartSequence(Run()); }

engine::Sequence SplashManager::Run() {
  prefs::Write(*services().prefs, prefs::ShowFirstInter, 1);
  services().device->SetTargetFrameRate(60);
  co_await engine::Wait(5);
  // The flag is static, so reloading this scene skips the request.
  if (once) {
    once = false;
    engine::log::Info("splash: app-open ad requested");
    // The splash does not wait for the ad to close.
    Ads().ShowAppOpenAd();
  }
  co_await engine::Wait(1);
  services().scenes->LoadScene(scenes::kMenu);
}
