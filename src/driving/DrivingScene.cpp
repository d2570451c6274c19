#include "driving/DrivingScene.h"

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "platform/scene/Component.h"

namespace {

DrivingScene* published[2] = {nullptr, nullptr};

DrivingScene*& SlotOf(DrivingScene::Slot slot) { return published[static_cast<int>(slot)]; }

}  // namespace

void PublishDrivingScene(DrivingScene::Slot slot, DrivingScene* scene) { SlotOf(slot) = scene; }

void WithdrawDrivingScene(DrivingScene::Slot slot, const DrivingScene* scene) {
  if (SlotOf(slot) == scene) SlotOf(slot) = nullptr;
}

DrivingScene::Slot SlotForMode(int selected_mode) {
  return SceneForMode(selected_mode) == scenes::kOffroad ? DrivingScene::Slot::Offroad
                                                         : DrivingScene::Slot::City;
}

DrivingScene* ActiveDrivingScene(const engine::Component& reader) {
  const engine::PreferenceStore* store = reader.services().prefs;
  const int mode = store ? prefs::Read(*store, prefs::SelectedMode) : prefs::SelectedMode.absent;
  return SlotOf(SlotForMode(mode));
}
