/*
 * Turns a stored mode number into a build index: 7 gives 3, an unlisted 99 gives 2.
 */
#include "core/GameMode.h"

int SceneForMode(int selected_mode) {
  switch (static_cast<GameMode>(selected_mode)) {
    case GameMode::Offroad:
    case GameMode::OffroadFree:
      return scenes::kOffroad;
    case GameMode::FunMode:
      return scenes::kFun;
    default:
      return scenes::kCity;
  }
}
