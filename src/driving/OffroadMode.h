#pragma once

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "platform/scene/Component.h"

// The bus behaviours serve the city and the offroad scene alike; Offroad and OffroadFree are
// driven by the offroad scene's own controller, every other mode by the city's.
inline bool InOffroadScene(const engine::Component& component) {
  const engine::PreferenceStore* store = component.services().prefs;
  return store && SceneForMode(prefs::Read(*store, prefs::SelectedMode)) == scenes::kOffroad;
}
