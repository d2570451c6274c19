#include "menu/UIManager.h"

#include <fmt/format.h>

#include "ads/AdsHandler.h"
#include "core/GameMode.h"
#include "core/NoInterNet.h"
#include "core/PrefKeys.h"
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

namespace {

AdsHandler* Ads() { return AdsHandler::Instance; }

}  // namespace

void UIManager::Awake() { instance = this; }

void UIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIManager::Start() {
  if (Ads()) Ads()->HideSmartBannerAd();
  services().clock->SetTimeScale(1);
  if (services().audio) services().audio->SetListenerVolume(1);
  busIndex = prefs::Read(*services().prefs, prefs::SelectedBus);
  if (busIndex < 0 || busIndex >= prefs::kBusCount) {
    engine::log::Error(
        fmt::format("UIManager: stored \"{}\" is {}, expected a bus 0..{}; showing bus 0",
                    prefs::SelectedBus.name, busIndex, prefs::kBusCount - 1));
    busIndex = 0;
  }
  SetCoinDisplay(false);
  if (NoInterNet::Instances) NoInterNet::Instances->checkForInterNet();
  if (prefs::Read(*services().prefs, prefs::FirstLaunch) == 1) {
    Show(firstLaunchMenu, true);
  } else {
    ShowProfile();
    Open(unlockEverythingMenu);
  }
  UpdateCoinsText();
  ShowVideoCounters();
  CountryChecker();  // the buses keep the player's flag from one visit to the next
  GarageStart();
  if (Ads()) {
    Ads()->ShowBanner();
    Ads()->HideRectBanner();
  }
}

// --- Panels -------------------------------------------------------------------------------

void UIManager::Show(const engine::ObjectRef& object, bool shown) {
  if (engine::GameObject* found = Resolve(object)) found->SetActive(shown);
}

void UIManager::Open(const engine::ObjectRef& panel) {
  engine::GameObject* found = Resolve(panel);
  if (!found) return;
  found->SetActive(true);
  if (auto* group = found->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
  if (auto* animator = found->GetComponent<engine::Animator>()) animator->Play("Menu On");
}

// The panel stays active: its animation takes it off screen.
void UIManager::Close(const engine::ObjectRef& panel) {
  engine::GameObject* found = Resolve(panel);
  if (!found || !found->activeInHierarchy()) return;
  // A closed panel stays in the tree, faded out: it must let clicks through to what is open.
  if (auto* group = found->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = false;
  if (auto* animator = found->GetComponent<engine::Animator>()) {
    animator->Play("Menu Off");
  } else {
    found->SetActive(false);
  }
}

void UIManager::SetText(const engine::Ref<engine::Text>& ref, const std::string& text) {
  if (engine::Text* label = Resolve(ref)) label->text = text;
}

void UIManager::Click() {
  if (UISoundController::instance) UISoundController::instance->PlayClick();
}

// The coin display is the coin label's parent.
void UIManager::SetCoinDisplay(bool shown) {
  engine::Text* label = Resolve(coinsText1);
  if (label && label->gameObject().parent()) label->gameObject().parent()->SetActive(shown);
}

void UIManager::UpdateCoinsText() {
  SetText(coinsText1, std::to_string(prefs::Read(*services().prefs, prefs::Coins)));
}

// --- Profile ------------------------------------------------------------------------------

void UIManager::ShowProfile() {
  const int character = prefs::Read(*services().prefs, prefs::Character);
  engine::UiImage* portrait = Resolve(characterImage);
  if (portrait && character >= 0 && character < static_cast<int>(characters.size())) {
    const glm::vec3 tint = characters[static_cast<size_t>(character)] / 255.0f;
    portrait->color = engine::Color{tint.r, tint.g, tint.b, 1.0f};
  }
  SetText(nameText, ClippedPlayerName());
}

// The stored name is clipped to what the name field lets a player type: a store edited or
// damaged outside the game must not hand the label megabytes to lay out.
std::string UIManager::ClippedPlayerName() const {
  const std::string name = prefs::Read(*services().prefs, prefs::PlayerName);
  const engine::InputField* field = Resolve(nameInputField);
  const int limit =
      field && field->characterLimit > 0 ? field->characterLimit : prefs::kPlayerNameCharacters;
  const size_t bytes = engine::Utf8Prefix(name, static_cast<size_t>(limit));
  if (bytes == name.size()) return name;
  engine::log::Warn(
      fmt::format("UIManager: the stored {} is {} bytes long; showing its first {} "
                  "characters",
                  prefs::PlayerName.name, name.size(), limit));
  return name.substr(0, bytes);
}

void UIManager::ChangePlayerInfo() {
  Click();
  Show(nameSelection, false);
  Show(characterSelection, true);
  Open(firstLaunchMenu);
  Close(mainMenu);
}

void UIManager::ChooseCharacter(int character) {
  Click();
  prefs::Write(*services().prefs, prefs::Character, character);
  Show(characterSelection, false);
  Show(nameSelection, true);
  CountryChecker();
}

void UIManager::CountryChecker() {
  const std::string* flags[] = {&Mexico, &Brazil, &USA, &India, &Turky};
  const int character = prefs::Read(*services().prefs, prefs::Character);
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
  prefs::Write(*services().prefs, prefs::PlayerName, field ? field->text : std::string());
  ShowProfile();
  Open(unlockEverythingMenu);
  Close(firstLaunchMenu);
  SetCoinDisplay(true);
  prefs::Write(*services().prefs, prefs::FirstLaunch, 0);
}

// --- Offer screen -------------------------------------------------------------------------

void UIManager::CloseUnlockEverythingMenu() {
  Click();
  Open(mainMenu);
  Close(unlockEverythingMenu);
  SetCoinDisplay(true);
}

void UIManager::GetItButton() {
  SetCoinDisplay(true);
  OpenOfferMenuFrom("unlockEverythingMenu");
}

// --- Navigation ---------------------------------------------------------------------------

void UIManager::CityModesButton() {
  Click();
  Open(loadingScreen);
  StartSequence(CityModesSequence());
}

engine::Sequence UIManager::CityModesSequence() {
  co_await engine::Wait(0.5);
  Close(modesMenu);
  co_await engine::Wait(3.5);
  Close(loadingScreen);
  if (Ads()) Ads()->HideRectBanner();
}

void UIManager::CityMenuBackButton() {
  Click();
  Open(modesMenu);
}

void UIManager::ModesMenuBackButton() {
  Click();
  Open(garageMenu);
  Close(modesMenu);
}

void UIManager::LevelMenuBackButton() {
  Click();
  Open(modesMenu);
  Close(levelsMenu);
}

void UIManager::SettingsButton() {
  Click();
  Open(settingsMenu);
  Close(mainMenu);
}

void UIManager::SettingsMenuBackButton() {
  Click();
  Open(mainMenu);
  Close(settingsMenu);
  if (Ads()) Ads()->HideRectBanner();
}

void UIManager::ControllerSelection(int index) {
  using engine::MobileInput;
  if (services().vehicles && index >= 1 && index <= 3) {
    constexpr MobileInput kModes[] = {MobileInput::TouchButtons, MobileInput::SteeringWheel,
                                      MobileInput::Gyro};
    services().vehicles->mobileInput = kModes[index - 1];
  }
  SettingsMenuBackButton();
}

void UIManager::OpenExitMenu() {
  Click();
  Open(loadingScreen);
  Close(mainMenu);
  StartSequence(ExitSequence());
}

engine::Sequence UIManager::ExitSequence() {
  co_await engine::Wait(2);
  if (Ads()) Ads()->ShowVideo_Interstitial();
  co_await engine::Wait(2);
  Close(loadingScreen);
  Open(exitMenu);
}

void UIManager::ExitMenuYesButton() {
  Click();
  services().device->Quit();
}

void UIManager::ExitMenuNoButton() {
  Click();
  Open(mainMenu);
  Close(exitMenu);
  Show(loadingScreen, false);
  if (Ads()) Ads()->HideRectBanner();
}

// --- Outside links ------------------------------------------------------------------------

void UIManager::PrivacyPolicyButton() { services().device->OpenURL(privacyPolicyURL); }
void UIManager::MoreGamesButton() { services().device->OpenURL(moreGamesURL); }
void UIManager::RateUsButton() { services().device->OpenURL(rateUsURL); }
void UIManager::TruckAD() { services().device->OpenURL(truckURL); }
