/*
 * Runs the menu scene from start-up through profile, navigation and exit. Start picks the first
 * panel from the stored first-launch flag, and the button handlers then swap panels, usually
 * opening the next one before closing the current one. Slower changes run as sequences behind the
 * loading panel. Player choices go straight to the preference store, and the display methods read
 * them back from there, so a handler must write a choice before it refreshes what is shown.
 */
#include "menu/UIManager.h"

#include <fmt/format.h>

#include "ads/AdFacade.h"
#include "core/GameMode.h"
#include "core/NoInterNet.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "driving/scene/ControlScheme.h"
#include "menu/UISoundController.h"
#include "platform/animation/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Clock.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/Utf8.h"
#include "platform/vehicle/VehicleKit.h"

UIManager* UIManager::instance = nullptr;

namespace {}  // namespace

void UIManager::Awake() {
  instance = this;
  // This is a reference to the flag in core/TrialBus.h, so clearing it ends a trial granted in an
  // earlier menu visit.
  IsOnce = false;
}

void UIManager::OnDestroy() {
  // If another controller's Awake has already taken over the pointer, this one must leave it
  // alone.
  if (instance == this) instance = nullptr;
}

void UIManager::Start() {
  Ads().HideSmartBannerAd();
  // Time scale and volume are reset here because they may still hold what the previous scene set.
  services().clock->SetTimeScale(1);
  if (services().audio) services().audio->SetListenerVolume(1);
  busIndex = prefs::Read(*services().prefs, prefs::SelectedBus);
  // An index outside 0..6 becomes bus 0 for this visit. The store keeps the bad value, so the
  // error is logged again on later visits until a new selection is stored.
  if (busIndex < 0 || busIndex >= prefs::kBusCount) {
    engine::log::Error(
        fmt::format("UIManager: stored \"{}\" is {}, expected a bus 0..{}; showing bus 0",
                    prefs::SelectedBus.name, busIndex, prefs::kBusCount - 1));
    busIndex = 0;
  }
  // The coins stay hidden behind the profile and offer screens; EnterName,
  // CloseUnlockEverythingMenu and GetItButton bring them back.
  SetCoinDisplay(false);
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
  // The flag stays 1 until EnterName finishes, so quitting halfway through the profile brings it
  // up again at the next start.
  if (prefs::Read(*services().prefs, prefs::FirstLaunch) == 1) {
    scene::Show(*this, firstLaunchMenu, true);
  } else {
    ShowProfile();
    scene::OpenPanel(*this, unlockEverythingMenu);
  }
  UpdateCoinsText();
  ShowVideoCounters();
  CountryChecker();  // the buses keep the player's flag from one visit to the next
  // Needs busIndex already checked, since it picks the model, bars and buttons from it.
  GarageStart();
  Ads().ShowBanner();
  Ads().HideRectBanner();
}

// --- Panels -------------------------------------------------------------------------------

void UIManager::Click() {
  if (UISoundController::instance) UISoundController::instance->PlayClick();
}

// The coin display is the coin label's parent.
void UIManager::SetCoinDisplay(bool shown) {
  engine::Text* label = Resolve(coinsText1);
  if (label && label->gameObject().parent()) label->gameObject().parent()->SetActive(shown);
}

void UIManager::UpdateCoinsText() {
  scene::SetText(*this, coinsText1, std::to_string(prefs::Read(*services().prefs, prefs::Coins)));
}

// --- Profile ------------------------------------------------------------------------------

void UIManager::ShowProfile() {
  const int character = prefs::Read(*services().prefs, prefs::Character);
  engine::UiImage* portrait = Resolve(characterImage);
  if (portrait && character >= 0 && character < static_cast<int>(characters.size())) {
    // Tints are authored as 0..255 while a Color takes 0..1: 255, 51, 0 becomes 1.0, 0.2, 0.0. A
    // character outside the list leaves the portrait as it was.
    const glm::vec3 tint = characters[static_cast<size_t>(character)] / 255.0f;
    portrait->color = engine::Color{tint.r, tint.g, tint.b, 1.0f};
  }
  scene::SetText(*this, nameText, ClippedPlayerName());
}

// The stored name is clipped to what the name field lets a player type: a store edited or
// damaged outside the game must not hand the label megabytes to lay out.
std::string UIManager::ClippedPlayerName() const {
  const std::string name = prefs::Read(*services().prefs, prefs::PlayerName);
  const engine::InputField* field = Resolve(nameInputField);
  const int limit =
      field && field->characterLimit > 0 ? field->characterLimit : prefs::kPlayerNameCharacters;
  // The limit counts characters but substr counts bytes, so the prefix is measured in bytes first.
  // With a limit of 2, a name starting with a two-byte letter and a plain one keeps 3 bytes.
  const size_t bytes = engine::Utf8Prefix(name, static_cast<size_t>(limit));
  if (bytes == name.size()) return name;
  engine::log::Warn(
      fmt::format("UIManager: the stored {} is {} bytes long; showing its first {} "
                  "characters",
                  prefs::PlayerName.name, name.size(), limit));
  return name.substr(0, bytes);
}

// Reopens the first-launch panel at its character step. The player then goes through
// ChooseCharacter and EnterName again and comes out at the offer screen, not directly at the main
// menu.
void UIManager::ChangePlayerInfo() {
  Click();
  scene::Show(*this, nameSelection, false);
  scene::Show(*this, characterSelection, true);
  scene::OpenPanel(*this, firstLaunchMenu);
  scene::ClosePanel(*this, mainMenu);
}

void UIManager::ChooseCharacter(int character) {
  Click();
  prefs::Write(*services().prefs, prefs::Character, character);
  scene::Show(*this, characterSelection, false);
  scene::Show(*this, nameSelection, true);
  CountryChecker();
}

void UIManager::CountryChecker() {
  // The order is the character index, so character 3 gets India. Reordering this list would change
  // the flags of players who have already chosen.
  const std::string* flags[] = {&Mexico, &Brazil, &USA, &India, &Turky};
  const int character = prefs::Read(*services().prefs, prefs::Character);
  // An index without a flag leaves the textures on the buses untouched.
  if (character < 0 || character >= static_cast<int>(std::size(flags))) return;
  for (const auto& ref : BusFlag) {
    engine::GameObject* flag = Resolve(ref);
    auto* renderer = flag ? flag->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer) renderer->texture = *flags[character];
  }
}

void UIManager::EnterName() {
  Click();
  engine::InputField* field = Resolve(nameInputField);
  // Stored before ShowProfile, which reads the name back from the store. A missing field stores an
  // empty name.
  prefs::Write(*services().prefs, prefs::PlayerName, field ? field->text : std::string());
  ShowProfile();
  scene::OpenPanel(*this, unlockEverythingMenu);
  scene::ClosePanel(*this, firstLaunchMenu);
  SetCoinDisplay(true);
  prefs::Write(*services().prefs, prefs::FirstLaunch, 0);
}

// --- Offer screen -------------------------------------------------------------------------

void UIManager::CloseUnlockEverythingMenu() {
  Click();
  scene::OpenPanel(*this, mainMenu);
  scene::ClosePanel(*this, unlockEverythingMenu);
  SetCoinDisplay(true);
}

// No Click here: StoreButton, reached through OpenOfferMenuFrom, plays it. The screen name tells
// it which panel to close.
void UIManager::GetItButton() {
  SetCoinDisplay(true);
  OpenOfferMenuFrom("unlockEverythingMenu");
}

// --- Navigation ---------------------------------------------------------------------------

void UIManager::CityModesButton() {
  Click();
  scene::OpenPanel(*this, loadingScreen);
  StartSequence(CityModesSequence());
}

// The modes menu closes half a second in, hidden by the loading panel, which itself goes after
// four seconds in all (0.5 + 3.5).
engine::Sequence UIManager::CityModesSequence() {
  co_await engine::Wait(0.5);
  scene::ClosePanel(*this, modesMenu);
  co_await engine::Wait(3.5);
  scene::ClosePanel(*this, loadingScreen);
  Ads().HideRectBanner();
}

void UIManager::CityMenuBackButton() {
  Click();
  scene::OpenPanel(*this, modesMenu);
}

void UIManager::ModesMenuBackButton() {
  Click();
  scene::OpenPanel(*this, garageMenu);
  scene::ClosePanel(*this, modesMenu);
}

void UIManager::LevelMenuBackButton() {
  Click();
  scene::OpenPanel(*this, modesMenu);
  scene::ClosePanel(*this, levelsMenu);
}

void UIManager::SettingsButton() {
  Click();
  scene::OpenPanel(*this, settingsMenu);
  scene::ClosePanel(*this, mainMenu);
}

void UIManager::SettingsMenuBackButton() {
  Click();
  scene::OpenPanel(*this, mainMenu);
  scene::ClosePanel(*this, settingsMenu);
  Ads().HideRectBanner();
}

// Choosing a scheme also leaves the settings; the back handler plays the click, so it is not
// played here as well.
void UIManager::ControllerSelection(int index) {
  driving_scene::kCountedFromOne.Apply(*this, index);
  SettingsMenuBackButton();
}

void UIManager::OpenExitMenu() {
  Click();
  scene::OpenPanel(*this, loadingScreen);
  scene::ClosePanel(*this, mainMenu);
  StartSequence(ExitSequence());
}

// The interstitial is requested at two seconds, with the loading panel still up, and the exit menu
// opens at four.
engine::Sequence UIManager::ExitSequence() {
  co_await engine::Wait(2);
  Ads().ShowVideo_Interstitial();
  co_await engine::Wait(2);
  scene::ClosePanel(*this, loadingScreen);
  scene::OpenPanel(*this, exitMenu);
}

void UIManager::ExitMenuYesButton() {
  Click();
  services().device->Quit();
}

void UIManager::ExitMenuNoButton() {
  Click();
  scene::OpenPanel(*this, mainMenu);
  scene::ClosePanel(*this, exitMenu);
  // ExitSequence has already closed this panel; here its object is hidden as well.
  scene::Show(*this, loadingScreen, false);
  Ads().HideRectBanner();
}

// --- Outside links ------------------------------------------------------------------------

void UIManager::PrivacyPolicyButton() { services().device->OpenURL(privacyPolicyURL); }
void UIManager::MoreGamesButton() { services().device->OpenURL(moreGamesURL); }
void UIManager::RateUsButton() { services().device->OpenURL(rateUsURL); }
void UIManager::TruckAD() { services().device->OpenURL(truckURL); }
