/*
 * Finds levels by exact name and goals by tier, giving nullopt for anything unknown.
 */
#include "funmode/FunGoals.h"

#include "core/CoinAmounts.h"

namespace fun {

std::optional<LevelName> FindLevel(const std::string& name) {
  for (const LevelName& level : kLevels) {
    if (name == level.name) return level;
  }
  return std::nullopt;
}

std::optional<Goal> GoalOfTier(int tier) {
  // Tiers count from 1 and the coin array from 0: tier 2 needs 10 pick-ups and pays
  // kFunTierCoins[1].
  switch (tier) {
    case 1:
      return Goal{5, coin_amounts::kFunTierCoins[0]};
    case 2:
      return Goal{10, coin_amounts::kFunTierCoins[1]};
    case 3:
      return Goal{20, coin_amounts::kFunTierCoins[2]};
    default:
      return std::nullopt;
  }
}

}  // namespace fun
