#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "core/TrialBus.h"
#include "menu/rewards/RewardDisplay.h"
#include "platform/scene/Component.h"

namespace engine {
class Text;
class UiImage;
class InputField;
class ParticleEmitter;
}  // namespace engine

// The menu scene's controller: the first-launch profile, the offer screen, the main menu, the
// garage, the modes and level menus, exit and settings. It writes the player's choices into the
// preference store and then loads the scene that serves the chosen mode. It also shows what the
// reward dispatch grants while the menu is loaded: offer progress, coins, the video counters.
class UIManager : public engine::Component, public RewardDisplay {
 public:
  static UIManager* instance;

  // Panels; each carries an animator with "Menu On" and "Menu Off".
  engine::ObjectRef firstLaunchMenu, characterSelection, nameSelection, searchPlayersMenu,
      unlockEverythingMenu, mainMenu, levelsMenu, modesMenu, garageMenu, exitMenu, settingsMenu,
      storeMenu, loadingScreen, AdLoadingText;
  engine::ObjectRef loadFailedMenu;  // says a chosen game could not be opened
  engine::Ref<engine::Text> coinsText1, nameText;
  engine::Ref<engine::InputField> nameInputField;
  engine::Ref<engine::UiImage> characterImage;
  std::vector<glm::vec3> characters;  // portrait tints by "Character", 0..255 a channel
  // The flag renderers on the buses and the flag texture of each character (0 Mexico, 1 Brazil,
  // 2 USA, 3 India, 4 Turky).
  std::vector<engine::ObjectRef> BusFlag;
  std::string Mexico, Brazil, USA, India, Turky;
  std::string privacyPolicyURL, moreGamesURL, rateUsURL, truckURL;
  std::string lastScreen = "mainMenu";  // which panel opened the offer menu

  // Offer menu: per slot 0..4, its video badge, its progress text object and its button.
  std::vector<engine::ObjectRef> storeMenuAdIndicators, storeMenuAdCounters, storeMenuButtons;
  // The all-levels video (level menu) and the all-buses video (garage).
  engine::Ref<engine::Text> LvlAdCounter, BusAdcounter;
  engine::ObjectRef LvlAdBtn, BusAdBtn, LvlUnlockPanel, BusUnlockPanel;

  // Garage.
  std::vector<engine::ObjectRef> Busses;  // display model of each bus, by bus index
  engine::ObjectRef garageNextButton, BuyBtn, BusTryBtn, EnoughCoin, Congrate, popupRewarded,
      BusPos, MainCam;
  engine::Ref<engine::Text> BusPrice;
  std::vector<engine::ObjectRef> specs;  // the four rating bars (images)
  engine::Ref<engine::ParticleEmitter> Smoke;
  int busIndex = 0;  // the bus on show, 0..6
  // A trial bus was granted by a video (the flag of core/TrialBus.h, under the menu's name).
  static inline bool& IsOnce = trial_bus::IsOnce;
  int clickCount = 0;  // presses of the next-bus button in this visit

  int lastSceneRequest = -1;  // build index the start-game sequence last asked for, -1 none

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Profile.
  void ChooseCharacter(int character);
  void EnterName();
  void ChangePlayerInfo();
  void CountryChecker();

  // Offer screen.
  void CloseUnlockEverythingMenu();
  void GetItButton();

  // Offer menu (UIManagerOffers.cpp): opening and closing it, and its entry buttons, each of
  // which first notes the panel it was opened from.
  void StoreButton();
  void StoreMenuBackButton();
  void AddCoinsButton();
  void UnlockFullGameModesButton();
  void UnlockFullGameCityButton();
  void UnlockAllLevelsLevelsButton();
  // The offer and coin videos: ask only with a network.
  void UnlockFullGame();
  void RemoveAds();
  void UnlockAllLevels();
  void WatchVideoButton();
  void UnlockLargePack();
  void UnlockSpecialOffer();
  void Watch500VideoButton();
  // The all-levels and all-buses videos.
  void LevelsRewarded();
  void BussesRewarded();

  // What the reward dispatch shows here.
  void SetOfferProgress(int slot, const std::string& text) override;
  void CloseOfferSlot(int slot) override;
  void SetLevelVideoCount(int count, bool unlocked) override;
  void SetBusVideoCount(int count, bool unlocked) override;

  // Navigation.
  void CityModesButton();
  void CityMenuBackButton();
  void ModesMenuBackButton();
  void LevelMenuBackButton();
  void SettingsButton();
  void SettingsMenuBackButton();
  void OpenExitMenu();
  void ExitMenuYesButton();
  void ExitMenuNoButton();
  void ControllerSelection(int index);

  // Modes and levels.
  void CareerModeButton();
  void ParkingButton();
  void OffroadButton();
  void MultiplayerButton();
  void HighwayButton();
  void FreeDriveButton();
  void OffroadFreeModeButton();
  void FunModeButton();
  void BusParkingJam();
  void OverLoadPassenger();
  void LevelMenuNextButton(int level);
  void OpenLevels();

  // Outside links.
  void PrivacyPolicyButton();
  void MoreGamesButton();
  void RateUsButton();
  void TruckAD();

  void UpdateCoinsText() override;

  // Garage (UIManagerGarage.cpp).
  void GarageButton();
  void GarageMenuBackButton();
  void Next();
  void Previous();
  void Buy();
  void SelectModesButton();
  // The garage's video buttons: lend the bus on show (reward 11), coins for the not-enough-coins
  // panel (reward 12).
  void WatchVideoToTryTruck();
  void WatchVideoForEnoughPanel();
  // What those rewards change in the garage once the video was watched.
  void StartBusTrial() override;
  void HideEnoughCoinPanel() override;
  void HideAllPLayers();
  void Locked();
  void Rs();
  void specsFun();

 private:
  void GarageStart();
  int OwnershipOfShownBus() const;  // the shown bus's "Bus" + index value
  void ShowBus();
  void Browse();
  void ShowProfile();
  std::string ClippedPlayerName() const;
  void SetCoinDisplay(bool shown);
  void Click();
  void StoreMode(int mode);
  void OpenLevelMode(int mode);
  void RefreshLevelButtons();  // the level menu's locks from the stored mode's progress
  void StartGame();
  // Loads a game scene; one that cannot be loaded leaves the player on a menu screen, told so.
  void LoadGameScene(int build_index);
  void LoadGameScene(const std::string& name);
  void SceneLoadFailed();
  void RequestOffer(int reward_number);
  void OpenOfferMenuFrom(const char* screen);
  void ShowVideoCounters();
  engine::Sequence ModesSequence();
  engine::Sequence CityModesSequence();
  engine::Sequence SearchPlayers();
  engine::Sequence StartGameSequence();
  engine::Sequence ExitSequence();
  engine::Sequence TruckCng();
};
