#pragma once

#include <array>

#include "menu/rewards/RewardDisplay.h"
#include "platform/scene/Component.h"

namespace engine {
class Text;
}

// The modes menu's video buttons for Highway, Parking, Multiplayer and FreeDrive: each shows how
// many videos its mode has had and goes away once the mode is unlocked (two videos, or enough
// offroad progress). Shows the mode videos the dispatch grants while the menu scene is loaded.
class UiRewardedVideos : public engine::Component, public RewardDisplay {
 public:
  static UiRewardedVideos* instance;

  // Authored.
  engine::Ref<engine::Text> HighwayAdcounter, ParkingAdcounter, MultiPlayerAdcounter,
      CityFreeAdcounter;
  engine::ObjectRef HighwayAdBtn, ParkingAdBtn, MultiPlayerAdBtn, CityFreeAdBtn;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // A mode's video button, `mode` 0 Highway, 1 Parking, 2 Multiplayer, 3 FreeDrive.
  void WatchModesRewarded(int mode);
  // Rewrites the four counts and hides the buttons of unlocked modes; the menu start and every
  // garage visit call it.
  void CheckerToUnlock();

  void SetModeVideo(int mode, int count, bool hide_button) override;

 private:
  const engine::Ref<engine::Text>* CounterText(int mode) const;
  const engine::ObjectRef* VideoButton(int mode) const;
};
