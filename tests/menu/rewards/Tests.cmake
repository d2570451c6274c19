#// clang-format off
# Reward dispatch, offer slots and mode video tests of game_tests.
target_sources(game_tests PRIVATE
  menu/rewards/ModeVideosTest.cpp
  menu/rewards/OfferSlotsTest.cpp
  menu/rewards/RewardDispatchTest.cpp
  menu/rewards/UiRewardedVideosTest.cpp
)
