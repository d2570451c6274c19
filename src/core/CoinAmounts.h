#pragma once

// The coins the game pays and asks, each spelled once. A display formats the number it is given;
// the bots and the tests read the same names.
namespace coin_amounts {

// A won level of the levelled modes, and the offroad's drop-off pay on top of it: 1000 × (L + 1)
// for level L in 0..14. A win menu shows half of it as the level's cash, half as earned.
constexpr int LevelPrize(int level) { return 1000 * (level + 1); }
constexpr int LevelCash(int level) { return LevelPrize(level) / 2; }
inline constexpr int kRacePrize = 3000;        // the Multiplayer race won
inline constexpr int kRoadCoin = 5;            // a coin picked up on the road
inline constexpr int kStopPrice = 1000;        // an offroad refill or toll, paid in coins
inline constexpr int kVideoCoins = 500;        // a coins video: reward numbers 0, 7, 8 and 12
inline constexpr int kSmallVideoCoins = 100;   // the menu's small video: number 4
inline constexpr int kLargePackCoins = 10000;  // the offer menu's large pack, its 8th video

// The fun mode's own "Coin" count: a pick-up run of tier 1, 2 or 3 finished, a stunt landed.
inline constexpr int kFunTierCoins[3] = {200, 400, 700};
inline constexpr int kStuntCoins = 400;

}  // namespace coin_amounts
