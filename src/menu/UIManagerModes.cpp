// The modes menu, the level menu and the sequences that leave the menu for a game.
#include "ads/AdFacade.h"
#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "menu/LevelManager.h"
#include "menu/UIManager.h"
#include "platform/scene/SceneManager.h"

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
  scene::OpenPanel(*this, loadingScreen);
  StartGame();
}

void UIManager::OffroadFreeModeButton() {
  StoreMode(static_cast<int>(GameMode::OffroadFree));
  scene::OpenPanel(*this, loadingScreen);
  StartGame();
}

void UIManager::FunModeButton() {
  StoreMode(static_cast<int>(GameMode::FunMode));
  scene::OpenPanel(*this, loadingScreen);
  StartGame();
}

void UIManager::BusParkingJam() {
  Click();
  LoadGameScene(scenes::kGameParking);
}

void UIManager::OverLoadPassenger() {
  Click();
  LoadGameScene(scenes::kLevelLoader);
}

void UIManager::OpenLevels() {
  scene::OpenPanel(*this, levelsMenu);
  scene::ClosePanel(*this, modesMenu);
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
  scene::OpenPanel(*this, loadingScreen);
  StartGame();
}

void UIManager::MultiplayerButton() {
  StoreMode(static_cast<int>(GameMode::Multiplayer));
  scene::OpenPanel(*this, searchPlayersMenu);
  scene::ClosePanel(*this, modesMenu);
  StartSequence(SearchPlayers());
}

engine::Sequence UIManager::SearchPlayers() {
  co_await engine::Wait(3);
  scene::OpenPanel(*this, loadingScreen);
  StartGame();
}

// After the garage's proceed button has opened the loading screen.
engine::Sequence UIManager::ModesSequence() {
  co_await engine::Wait(0.5);
  Ads().ShowRectBanner();
  scene::OpenPanel(*this, modesMenu);
  scene::ClosePanel(*this, garageMenu);
  co_await engine::Wait(3);
  Ads().ShowVideo_Interstitial();
  co_await engine::Wait(0.5);
  scene::ClosePanel(*this, loadingScreen);
  scene::Show(*this, loadingScreen, false);
  Ads().HideRectBanner();
}

void UIManager::StartGame() { StartSequence(StartGameSequence()); }

// Real time throughout: the menu may have been left with the game paused.
engine::Sequence UIManager::StartGameSequence() {
  scene::Show(*this, loadingScreen, true);
  scene::Show(*this, AdLoadingText, true);
  co_await engine::WaitRealtime(0.5);
  co_await engine::WaitRealtime(2);
  Ads().ShowNonVideo_Interstitial();
  co_await engine::WaitRealtime(0.5);
  scene::Show(*this, AdLoadingText, false);
  co_await engine::WaitRealtime(1);
  Ads().HideRectBanner();
  lastSceneRequest = SceneForMode(prefs::Read(*services().prefs, prefs::SelectedMode));
  LoadGameScene(lastSceneRequest);
}

// The loader logs which scene was refused and why.
void UIManager::LoadGameScene(int build_index) {
  if (services().scenes->LoadScene(build_index)) SceneLoadFailed();
}
void UIManager::LoadGameScene(const std::string& name) {
  if (services().scenes->LoadScene(name)) SceneLoadFailed();
}

// Back to the screen the game was chosen on: the level menu when it is still open, else the
// modes menu; the loading cover and the opponent search give way.
void UIManager::SceneLoadFailed() {
  scene::ClosePanel(*this, loadingScreen);
  scene::Show(*this, loadingScreen, false);
  scene::Show(*this, AdLoadingText, false);
  if (scene::IsOpen(*this, searchPlayersMenu)) scene::ClosePanel(*this, searchPlayersMenu);
  if (!scene::IsOpen(*this, levelsMenu) && !scene::IsOpen(*this, modesMenu)) {
    scene::OpenPanel(*this, modesMenu);
  }
  scene::OpenPanel(*this, loadFailedMenu);
}
