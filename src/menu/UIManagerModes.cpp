// The modes menu, the level menu and the sequences that leave the menu for a game.
#include "ads/AdsHandler.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "menu/LevelManager.h"
#include "menu/UIManager.h"
#include "platform/scene/SceneManager.h"

namespace {
AdsHandler* Ads() { return AdsHandler::Instance; }
}  // namespace

void UIManager::StoreMode(int mode) {
  Click();
  prefs::Write(*services().prefs, prefs::SelectedMode, mode);
}

void UIManager::OpenLevelMode(int mode) {
  StoreMode(mode);
  OpenLevels();
}

void UIManager::CareerModeButton() { OpenLevelMode(static_cast<int>(GameMode::Career)); }
void UIManager::ParkingButton() { OpenLevelMode(static_cast<int>(GameMode::Parking)); }
void UIManager::OffroadButton() { OpenLevelMode(static_cast<int>(GameMode::Offroad)); }
void UIManager::HighwayButton() { OpenLevelMode(static_cast<int>(GameMode::Highway)); }

void UIManager::FreeDriveButton() {
  StoreMode(static_cast<int>(GameMode::FreeDrive));
  Open(loadingScreen);
  StartGame();
}

void UIManager::OffroadFreeModeButton() {
  StoreMode(static_cast<int>(GameMode::OffroadFree));
  Open(loadingScreen);
  StartGame();
}

void UIManager::FunModeButton() {
  StoreMode(static_cast<int>(GameMode::FunMode));
  Open(loadingScreen);
  StartGame();
}

void UIManager::BusParkingJam() {
  Click();
  services().scenes->LoadScene(scenes::kGameParking);
}

void UIManager::OverLoadPassenger() {
  Click();
  services().scenes->LoadScene(scenes::kLevelLoader);
}

void UIManager::OpenLevels() {
  Open(levelsMenu);
  Close(modesMenu);
  RefreshLevelButtons();
}

void UIManager::RefreshLevelButtons() {
  if (!LevelManager::instance) return;
  LevelManager::instance->LockAll();
  LevelManager::instance->ActiveUnlockLevels();
}

void UIManager::LevelMenuNextButton(int level) {
  Click();
  prefs::Write(*services().prefs, prefs::SelectedLevel, level);
  Open(loadingScreen);
  StartGame();
}

void UIManager::MultiplayerButton() {
  StoreMode(static_cast<int>(GameMode::Multiplayer));
  Open(searchPlayersMenu);
  Close(modesMenu);
  StartSequence(SearchPlayers());
}

engine::Sequence UIManager::SearchPlayers() {
  co_await engine::Wait(3);
  Open(loadingScreen);
  StartGame();
}

// After the garage's proceed button has opened the loading screen.
engine::Sequence UIManager::ModesSequence() {
  co_await engine::Wait(0.5);
  if (Ads()) Ads()->ShowRectBanner();
  Open(modesMenu);
  Close(garageMenu);
  co_await engine::Wait(3);
  if (Ads()) Ads()->ShowVideo_Interstitial();
  co_await engine::Wait(0.5);
  Close(loadingScreen);
  Show(loadingScreen, false);
  if (Ads()) Ads()->HideRectBanner();
}

void UIManager::StartGame() { StartSequence(StartGameSequence()); }

// Real time throughout: the menu may have been left with the game paused.
engine::Sequence UIManager::StartGameSequence() {
  Show(loadingScreen, true);
  Show(AdLoadingText, true);
  co_await engine::WaitRealtime(0.5);
  co_await engine::WaitRealtime(2);
  if (Ads()) Ads()->ShowNonVideo_Interstitial();
  co_await engine::WaitRealtime(0.5);
  Show(AdLoadingText, false);
  co_await engine::WaitRealtime(1);
  if (Ads()) Ads()->HideRectBanner();
  lastSceneRequest = SceneForMode(prefs::Read(*services().prefs, prefs::SelectedMode));
  services().scenes->LoadScene(lastSceneRequest);  // a refused load is logged by the loader
}
