/*
 * Binds the menu scene's components to text names in the engine's type registry. RegisterMenuTypes
 * makes one builder for UIManager and passes it by reference through four helpers, which split the
 * long list into panels, operations, garage and offers; the other components are registered
 * directly. An entry pairs a string with a pointer to a member or a static. The compiler checks
 * the pointer but not the string, so renaming a member leaves its registered name unchanged.
 * Private members cannot be named from here.
 */
#include "menu/MenuTypes.h"

#include "menu/LevelManager.h"
#include "menu/StageRotation.h"
#include "menu/UIManager.h"
#include "menu/UISoundController.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// The builder is a template parameter, so the helper need not name the type that Register returns.
// References, texts and links go in as Optional; lastScreen and lastSceneRequest, which describe
// the running menu, go in as State.
template <class Builder>
void RegisterMenuPanels(Builder& ui) {
  // Vectors and strings use the same call as object references. The five country strings are
  // textures that CountryChecker assigns to the bus flags; their order here is free, while the
  // order of the array in CountryChecker decides which character gets which flag.
  ui.Optional("firstLaunchMenu", &UIManager::firstLaunchMenu)
      .Optional("characterSelection", &UIManager::characterSelection)
      .Optional("nameSelection", &UIManager::nameSelection)
      .Optional("searchPlayersMenu", &UIManager::searchPlayersMenu)
      .Optional("unlockEverythingMenu", &UIManager::unlockEverythingMenu)
      .Optional("mainMenu", &UIManager::mainMenu)
      .Optional("levelsMenu", &UIManager::levelsMenu)
      .Optional("modesMenu", &UIManager::modesMenu)
      .Optional("garageMenu", &UIManager::garageMenu)
      .Optional("exitMenu", &UIManager::exitMenu)
      .Optional("settingsMenu", &UIManager::settingsMenu)
      .Optional("storeMenu", &UIManager::storeMenu)
      .Optional("loadingScreen", &UIManager::loadingScreen)
      .Optional("loadFailedMenu", &UIManager::loadFailedMenu)
      .Optional("AdLoadingText", &UIManager::AdLoadingText)
      .Optional("coinsText1", &UIManager::coinsText1)
      .Optional("nameText", &UIManager::nameText)
      .Optional("nameInputField", &UIManager::nameInputField)
      .Optional("characterImage", &UIManager::characterImage)
      .Optional("characters", &UIManager::characters)
      .Optional("BusFlag", &UIManager::BusFlag)
      .Optional("Mexico", &UIManager::Mexico)
      .Optional("Brazil", &UIManager::Brazil)
      .Optional("USA", &UIManager::USA)
      .Optional("India", &UIManager::India)
      .Optional("Turky", &UIManager::Turky)
      .Optional("privacyPolicyURL", &UIManager::privacyPolicyURL)
      .Optional("moreGamesURL", &UIManager::moreGamesURL)
      .Optional("rateUsURL", &UIManager::rateUsURL)
      .Optional("truckURL", &UIManager::truckURL)
      .State("lastScreen", &UIManager::lastScreen)
      .State("lastSceneRequest", &UIManager::lastSceneRequest);
}

// Methods are passed by address, so one listed here should keep a single overload: with a second
// of the same name, the bare address no longer says which is meant. LoadGameScene, which has two,
// is private and not bound.
template <class Builder>
void RegisterMenuOperations(Builder& ui) {
  // ChooseCharacter, ControllerSelection and LevelMenuNextButton take an int, so whoever invokes
  // them supplies the number: a character 0..4, a control scheme 1..3, or a level. The others in
  // this list take no argument.
  ui.Operation("ChooseCharacter", &UIManager::ChooseCharacter)
      .Operation("EnterName", &UIManager::EnterName)
      .Operation("ChangePlayerInfo", &UIManager::ChangePlayerInfo)
      .Operation("CloseUnlockEverythingMenu", &UIManager::CloseUnlockEverythingMenu)
      .Operation("GetItButton", &UIManager::GetItButton)
      .Operation("CityModesButton", &UIManager::CityModesButton)
      .Operation("CityMenuBackButton", &UIManager::CityMenuBackButton)
      .Operation("ModesMenuBackButton", &UIManager::ModesMenuBackButton)
      .Operation("LevelMenuBackButton", &UIManager::LevelMenuBackButton)
      .Operation("SettingsButton", &UIManager::SettingsButton)
      .Operation("SettingsMenuBackButton", &UIManager::SettingsMenuBackButton)
      .Operation("OpenExitMenu", &UIManager::OpenExitMenu)
      .Operation("ExitMenuYesButton", &UIManager::ExitMenuYesButton)
      .Operation("ExitMenuNoButton", &UIManager::ExitMenuNoButton)
      .Operation("ControllerSelection", &UIManager::ControllerSelection)
      .Operation("CareerModeButton", &UIManager::CareerModeButton)
      .Operation("ParkingButton", &UIManager::ParkingButton)
      .Operation("OffroadButton", &UIManager::OffroadButton)
      .Operation("MultiplayerButton", &UIManager::MultiplayerButton)
      .Operation("HighwayButton", &UIManager::HighwayButton)
      .Operation("FreeDriveButton", &UIManager::FreeDriveButton)
      .Operation("OffroadFreeModeButton", &UIManager::OffroadFreeModeButton)
      .Operation("FunModeButton", &UIManager::FunModeButton)
      .Operation("BusParkingJam", &UIManager::BusParkingJam)
      .Operation("OverLoadPassenger", &UIManager::OverLoadPassenger)
      .Operation("LevelMenuNextButton", &UIManager::LevelMenuNextButton)
      .Operation("PrivacyPolicyButton", &UIManager::PrivacyPolicyButton)
      .Operation("MoreGamesButton", &UIManager::MoreGamesButton)
      .Operation("RateUsButton", &UIManager::RateUsButton)
      .Operation("TruckAD", &UIManager::TruckAD)
      .Operation("UpdateCoinsText", &UIManager::UpdateCoinsText);
}

// Locked, Rs, specsFun and HideAllPLayers are public but not bound. They are steps of browsing,
// reached through Next and Previous, and rely on busIndex having been set first.
template <class Builder>
void RegisterGarage(Builder& ui) {
  // IsOnce belongs to the class and not to one controller, hence Static and a process-start
  // callback that sets it to false. UIManager::Awake clears it as well, so a trial granted in one
  // menu visit does not carry over into the next.
  ui.Optional("Busses", &UIManager::Busses)
      .Optional("garageNextButton", &UIManager::garageNextButton)
      .Optional("BuyBtn", &UIManager::BuyBtn)
      .Optional("BusTryBtn", &UIManager::BusTryBtn)
      .Optional("BusPrice", &UIManager::BusPrice)
      .Optional("specs", &UIManager::specs)
      .Optional("EnoughCoin", &UIManager::EnoughCoin)
      .Optional("Congrate", &UIManager::Congrate)
      .Optional("popupRewarded", &UIManager::popupRewarded)
      .Optional("BusPos", &UIManager::BusPos)
      .Optional("Smoke", &UIManager::Smoke)
      .Optional("MainCam", &UIManager::MainCam)
      .State("busIndex", &UIManager::busIndex)
      .Static("IsOnce", &UIManager::IsOnce)
      .OnProcessStart([] { UIManager::IsOnce = false; })
      .State("clickCount", &UIManager::clickCount)
      .Operation("GarageButton", &UIManager::GarageButton)
      .Operation("GarageMenuBackButton", &UIManager::GarageMenuBackButton)
      .Operation("Next", &UIManager::Next)
      .Operation("Previous", &UIManager::Previous)
      .Operation("Buy", &UIManager::Buy)
      .Operation("SelectModesButton", &UIManager::SelectModesButton)
      .Operation("WatchVideoToTryTruck", &UIManager::WatchVideoToTryTruck)
      .Operation("WatchVideoForEnoughPanel", &UIManager::WatchVideoForEnoughPanel);
}

// The three storeMenu lists run in parallel by offer slot, so an entry moved in one has to move in
// the others. None of the RewardDisplay overrides is bound here; UpdateCoinsText is the one
// override bound at all, among the menu operations.
template <class Builder>
void RegisterOffers(Builder& ui) {
  ui.Optional("storeMenuAdIndicators", &UIManager::storeMenuAdIndicators)
      .Optional("storeMenuAdCounters", &UIManager::storeMenuAdCounters)
      .Optional("storeMenuButtons", &UIManager::storeMenuButtons)
      .Optional("LvlAdCounter", &UIManager::LvlAdCounter)
      .Optional("BusAdcounter", &UIManager::BusAdcounter)
      .Optional("LvlAdBtn", &UIManager::LvlAdBtn)
      .Optional("BusAdBtn", &UIManager::BusAdBtn)
      .Optional("LvlUnlockPanel", &UIManager::LvlUnlockPanel)
      .Optional("BusUnlockPanel", &UIManager::BusUnlockPanel)
      .Operation("StoreButton", &UIManager::StoreButton)
      .Operation("StoreMenuBackButton", &UIManager::StoreMenuBackButton)
      .Operation("AddCoinsButton", &UIManager::AddCoinsButton)
      .Operation("UnlockFullGameModesButton", &UIManager::UnlockFullGameModesButton)
      .Operation("UnlockFullGameCityButton", &UIManager::UnlockFullGameCityButton)
      .Operation("UnlockAllLevelsLevelsButton", &UIManager::UnlockAllLevelsLevelsButton)
      .Operation("UnlockFullGame", &UIManager::UnlockFullGame)
      .Operation("RemoveAds", &UIManager::RemoveAds)
      .Operation("UnlockAllLevels", &UIManager::UnlockAllLevels)
      .Operation("WatchVideoButton", &UIManager::WatchVideoButton)
      .Operation("UnlockLargePack", &UIManager::UnlockLargePack)
      .Operation("UnlockSpecialOffer", &UIManager::UnlockSpecialOffer)
      .Operation("Watch500VideoButton", &UIManager::Watch500VideoButton)
      .Operation("LevelsRewarded", &UIManager::LevelsRewarded)
      .Operation("BussesRewarded", &UIManager::BussesRewarded);
}

}  // namespace

void RegisterMenuTypes(engine::TypeRegistry& types) {
  // Held in a named variable because the helpers take a non-const reference and add to the same
  // builder in turn.
  auto ui = types.Register<UIManager>("UIManager");
  // Exposes the static pointer that Awake sets and OnDestroy clears, so it is null while no menu
  // controller exists.
  ui.Instance("instance", &UIManager::instance);
  RegisterMenuPanels(ui);
  RegisterMenuOperations(ui);
  RegisterGarage(ui);
  RegisterOffers(ui);
  // lastUnlockLvl is State because it outlives one opening of the level menu: a mode without a
  // level key reuses the earlier value. LockAll is left unbound, so it can be reached from C++
  // only.
  types.Register<LevelManager>("LevelManager")
      .Optional("allLevels", &LevelManager::allLevels)
      .State("lastUnlockLvl", &LevelManager::lastUnlockLvl)
      .Instance("instance", &LevelManager::instance)
      .Operation("ActiveUnlockLevels", &LevelManager::ActiveUnlockLevels);
  // UIManager::Click finds this component through instance, which is why the menu controller
  // registers no reference to it.
  types.Register<UISoundController>("UISoundController")
      .Optional("BGMusic", &UISoundController::BGMusic)
      .Optional("click", &UISoundController::click)
      .Optional("effects", &UISoundController::effects)
      .Optional("soundSlider", &UISoundController::soundSlider)
      .Optional("musicSlider", &UISoundController::musicSlider)
      .Instance("instance", &UISoundController::instance)
      .Operation("OnSoundVolumeChange", &UISoundController::OnSoundVolumeChange)
      .Operation("OnMusicVolumeChange", &UISoundController::OnMusicVolumeChange)
      .Operation("SetSoundVolume", &UISoundController::SetSoundVolume)
      .Operation("SetMusicVolume", &UISoundController::SetMusicVolume);
  // Nothing to bind: the step is a compile-time constant and Update is a virtual override.
  types.Register<StageRotation>("StageRotation");
}
