/*
 * Copies the player vehicle's state to the HUD widgets once per LateUpdate. Without a kit or a
 * player vehicle nothing is written and the widgets keep their last values; a widget that does not
 * resolve is skipped on its own.
 */
#include "platform/vehicle/Dashboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

constexpr float kStandingKmh = 1.0f;

// The order decides: a stopped engine reads N even in reverse, and reversing reads R even at a
// standstill.
const char* GearOf(const VehicleController& vehicle) {
  if (!vehicle.engineRunning) return "N";
  if (vehicle.reversing) return "R";
  if (vehicle.speed < kStandingKmh && !vehicle.onThrottle) return "N";
  return "D";
}

}  // namespace

void Dashboard::LateUpdate() {
  const VehicleKit* kit = services().vehicles;
  GameObject* player = kit ? world().Resolve(kit->playerVehicle) : nullptr;
  const auto* vehicle = player ? player->GetComponent<VehicleController>() : nullptr;
  if (!vehicle) return;
  if (UiImage* bar = Resolve(rpmBar)) {
    const float revs = std::clamp(vehicle->engineRpm, 0.0f, 1.0f);
    // Half revolutions fill 0.15 + 0.85 * 0.5 = 0.575 of the bar.
    bar->fillAmount = vehicle->engineRunning ? kIdleRevs + (1.0f - kIdleRevs) * revs : 0.0f;
  }
  if (Text* gear = Resolve(gearText)) gear->text = GearOf(*vehicle);
  if (Text* shown = Resolve(speedText)) {
    shown->text = std::to_string(static_cast<int>(std::lround(vehicle->speed)));
  }
  if (UiImage* bar = Resolve(fuelBar)) {
    // The capacity test also keeps the division below from dividing by zero.
    const bool burns = vehicle->useFuel && vehicle->fuelTankCapacity > 0.0f;
    bar->fillAmount =
        burns ? std::clamp(vehicle->fuelTank / vehicle->fuelTankCapacity, 0.0f, 1.0f) : 1.0f;
  }
}

}  // namespace engine
