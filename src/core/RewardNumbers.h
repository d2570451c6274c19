#pragma once

// The values of "RewardNumber": what a rewarded video grants once it was watched to its end. A
// watch-video button stores one of these before it asks for the video.
namespace rewards {

inline constexpr int kCoinsVideo = 0;  // offroad scene: +500
inline constexpr int kUnlockFullGame = 1;
inline constexpr int kRemoveAds = 2;
inline constexpr int kUnlockAllLevels = 3;
inline constexpr int kWatchVideo = 4;  // menu: +100
inline constexpr int kUnlockLargePack = 5;
inline constexpr int kUnlockSpecialOffer = 6;
inline constexpr int kWatch500Video = 7;  // menu: +500
inline constexpr int kCityWatch500Video = 8;
inline constexpr int kLevelsRewarded = 9;
inline constexpr int kBussesRewarded = 10;
inline constexpr int kTryBus = 11;
inline constexpr int kEnoughCoinVideo = 12;
inline constexpr int kModesRewarded = 13;
inline constexpr int kOffroadRefuel = 14;
inline constexpr int kOffroadToll = 15;
inline constexpr int kLastRewardNumber = kOffroadToll;

}  // namespace rewards
