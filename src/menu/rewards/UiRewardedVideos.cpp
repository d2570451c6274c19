/*
 * Connects the modes menu's video buttons to the reward functions. A click goes through
 * WatchModesRewarded to RequestModeVideo, while CheckerToUnlock hands this object to
 * RefreshModeVideos as the display that SetModeVideo implements. The mode numbers 0 to 3 link all
 * of them, and no count is kept here.
 */
#include "menu/rewards/UiRewardedVideos.h"

#include <string>

#include "menu/rewards/ModeVideos.h"
#include "menu/rewards/RewardDispatch.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

UiRewardedVideos* UiRewardedVideos::instance = nullptr;

void UiRewardedVideos::Awake() { instance = this; }

void UiRewardedVideos::Start() { CheckerToUnlock(); }

void UiRewardedVideos::OnDestroy() {
  // If a newer instance has taken over in Awake, destroying the older one must not clear it.
  if (instance == this) instance = nullptr;
}

void UiRewardedVideos::WatchModesRewarded(int mode) {
  rewards::RequestModeVideo(*services().prefs, mode);
}

void UiRewardedVideos::CheckerToUnlock() { rewards::RefreshModeVideos(*services().prefs, *this); }

void UiRewardedVideos::SetModeVideo(int mode, int count, bool hide_button) {
  // This check also covers VideoButton below, since both switches accept the same modes.
  const engine::Ref<engine::Text>* counter = CounterText(mode);
  if (!counter) return;
  if (engine::Text* text = Resolve(*counter)) text->text = std::to_string(count);
  if (!hide_button) return;
  if (engine::GameObject* button = Resolve(*VideoButton(mode))) button->SetActive(false);
}

const engine::Ref<engine::Text>* UiRewardedVideos::CounterText(int mode) const {
  switch (mode) {
    case 0:
      return &HighwayAdcounter;
    case 1:
      return &ParkingAdcounter;
    case 2:
      return &MultiPlayerAdcounter;
    case 3:
      return &CityFreeAdcounter;
    default:
      return nullptr;
  }
}

const engine::ObjectRef* UiRewardedVideos::VideoButton(int mode) const {
  switch (mode) {
    case 0:
      return &HighwayAdBtn;
    case 1:
      return &ParkingAdBtn;
    case 2:
      return &MultiPlayerAdBtn;
    case 3:
      return &CityFreeAdBtn;
    default:
      return nullptr;
  }
}
