// The first-launch profile and the screens a player meets on entering the menu.
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiImage.h"

namespace {

constexpr const char* kProfile = "Canvas/FirstLaunchMenu";
constexpr const char* kOffer = "Canvas/UnlockEverythingMenu";

TEST_F(MenuScene, FreshInstallAsksForACharacterThenANameAndRemembersThem) {
  Enter();
  EXPECT_EQ(Pref("FirstLaunch"), "ok absent");
  EXPECT_TRUE(Active(kProfile));
  EXPECT_TRUE(Active("Canvas/FirstLaunchMenu/CharacterSelection"));
  EXPECT_FALSE(Active(kOffer));
  EXPECT_FALSE(Active("Canvas/CoinDisplay"));
  EXPECT_EQ(Pref("Bus0"), "ok 1");  // bus 0 is owned from the first start

  Press("UIManager.ChooseCharacter 2", 0.1);
  EXPECT_EQ(Pref("Character"), "ok 2");
  EXPECT_FALSE(Active("Canvas/FirstLaunchMenu/CharacterSelection"));
  ASSERT_TRUE(Active("Canvas/FirstLaunchMenu/NameSelection"));
  // The third character's flag is painted on every bus.
  auto* flag = Find("Stage/Bus0/Flag")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(flag->texture, UIManager::instance->USA);

  EXPECT_EQ(game_.Ok("click 0.5 0.444"), "ok Canvas/FirstLaunchMenu/NameSelection/NameInput");
  game_.Ok("type Ana");
  Press("UIManager.EnterName");
  EXPECT_EQ(Pref("PlayerName"), "ok Ana");
  EXPECT_EQ(Pref("FirstLaunch"), "ok 0");
  EXPECT_TRUE(Active(kOffer));
  EXPECT_TRUE(Active("Canvas/CoinDisplay"));
  EXPECT_EQ(TextOf("Canvas/MainMenu/PlayerName"), "Ana");

  // The next entry skips the profile and opens the offer screen.
  Enter();
  EXPECT_FALSE(Active(kProfile));
  EXPECT_TRUE(Active(kOffer));
  EXPECT_EQ(TextOf("Canvas/MainMenu/PlayerName"), "Ana");
  flag = Find("Stage/Bus5/Flag")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(flag->texture, UIManager::instance->USA);
}

TEST_F(MenuScene, ReturningPlayerSeesPortraitNameAndCoinsOnTheMainMenu) {
  game_.Ok("pref-set FirstLaunch int 0");
  game_.Ok("pref-set Character int 4");
  game_.Ok("pref-set PlayerName string Kemal");
  game_.Ok("pref-set Coins int 12345");
  Enter();
  Press("UIManager.CloseUnlockEverythingMenu");
  EXPECT_TRUE(Active("Canvas/MainMenu"));
  EXPECT_TRUE(Active("Canvas/CoinDisplay"));
  EXPECT_EQ(TextOf("Canvas/CoinDisplay/Coins"), "12345");
  EXPECT_EQ(TextOf("Canvas/MainMenu/PlayerName"), "Kemal");
  const auto& tint = UIManager::instance->characters.at(4);
  const auto* portrait = Find("Canvas/MainMenu/Portrait")->GetComponent<engine::UiImage>();
  EXPECT_NEAR(portrait->color.r * 255.0f, tint.r, 0.5f);
  EXPECT_NEAR(portrait->color.g * 255.0f, tint.g, 0.5f);
}

// A name stored outside the game (an edited or damaged store) is clipped on read to what the name
// field lets a player type, in characters, never in the middle of one.
TEST_F(MenuScene, AnOverlongStoredNameIsShownClippedToTheNameFieldsLimit) {
  game_.Ok("pref-set FirstLaunch int 0");
  std::string name;
  for (int i = 0; i < 20000; ++i) name += "\xc3\xa9";  // "é", two bytes each
  game_.Ok("pref-set PlayerName string " + name);
  Enter();
  std::string sixteen;
  for (int i = 0; i < 16; ++i) sixteen += "\xc3\xa9";
  EXPECT_EQ(TextOf("Canvas/MainMenu/PlayerName"), sixteen);
  EXPECT_EQ(Pref("PlayerName"), "ok " + name) << "the stored name itself is left alone";
}

TEST_F(MenuScene, EmptyNameIsStoredAsEmptyAndStillEndsTheFirstLaunch) {
  Enter();
  Press("UIManager.ChooseCharacter 0", 0.1);
  Press("UIManager.EnterName");
  EXPECT_EQ(Pref("PlayerName"), "ok");  // written, and empty
  EXPECT_EQ(Pref("FirstLaunch"), "ok 0");
}

TEST_F(MenuScene, ChangingTheProfileGoesBackToTheCharacterPicker) {
  game_.Ok("pref-set FirstLaunch int 0");
  Enter();
  Press("UIManager.CloseUnlockEverythingMenu");
  Press("UIManager.ChangePlayerInfo");
  EXPECT_TRUE(Active("Canvas/FirstLaunchMenu/CharacterSelection"));
  EXPECT_FALSE(Active("Canvas/FirstLaunchMenu/NameSelection"));
  Press("UIManager.ChooseCharacter 1", 0.1);
  EXPECT_EQ(Pref("Character"), "ok 1");
}

}  // namespace
