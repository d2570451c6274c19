/*
 * Keeps one published controller pointer per slot and finds the one serving the stored mode. Each
 * lookup goes afresh from mode to scene to slot to pointer. The pointers are borrowed, so a
 * controller has to withdraw before it is destroyed.
 */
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
  // If a new controller publishes before the old one withdraws, the old one's late call leaves the
  // new pointer in place.
  if (SlotOf(slot) == scene) SlotOf(slot) = nullptr;
}

CashTexts PrizeCash(int prize) {
  // A prize of 3000 reads 1500, 1500 and 3000.
  const std::string half = std::to_string(prize / 2);
  return {half, half, std::to_string(prize)};
}

std::optional<DrivingScene::Slot> SlotForMode(int selected_mode) {
  switch (SceneForMode(selected_mode)) {
    case scenes::kOffroad:
      return DrivingScene::Slot::Offroad;
    case scenes::kFun:
      return std::nullopt;
    default:
      return DrivingScene::Slot::City;
  }
}

DrivingScene* ActiveDrivingScene(const engine::Component& reader) {
  const engine::PreferenceStore* store = reader.services().prefs;
  const int mode = store ? prefs::Read(*store, prefs::SelectedMode) : prefs::SelectedMode.absent;
  const std::optional<DrivingScene::Slot> slot = SlotForMode(mode);
  return slot ? SlotOf(*slot) : nullptr;
}
