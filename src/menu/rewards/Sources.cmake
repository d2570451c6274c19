#// clang-format off
# Reward dispatch, offer slots and the mode video counters of the menu.
target_sources(game PRIVATE
  menu/rewards/ModeVideos.cpp
  menu/rewards/OfferSlots.cpp
  menu/rewards/RewardDispatch.cpp
  menu/rewards/RewardDisplay.cpp
  menu/rewards/RewardTypes.cpp
  menu/rewards/RewardUnlocks.cpp
  menu/rewards/UiRewardedVideos.cpp
)
