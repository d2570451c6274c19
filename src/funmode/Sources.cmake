#// clang-format off
# Fun scene behaviours: controller, brake, signs, short levels, pick-up groups.
target_sources(game PRIVATE
  funmode/BreakSystem.cpp
  funmode/FunGoals.cpp
  funmode/FunGuideFeed.cpp
  funmode/FunSceneManager.cpp
  funmode/FunTypes.cpp
  funmode/LookAtPlayer.cpp
  funmode/PlayerFunMode.cpp
  funmode/SequentialCoinManager.cpp
  funmode/ShortLevels.cpp
)
