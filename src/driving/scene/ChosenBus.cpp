/*
 * Chooses the stored bus from a scene's list and makes it the one driven. Pick gets a checked
 * index from PickIndex and resolves it, and Drive records the bus in the owner's field and hands
 * it to the vehicle kit. Get, Controller and Body read that same field, so they follow whatever it
 * names at the time.
 */
#include "driving/scene/ChosenBus.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace driving_scene {

int ChosenBus::PickIndex(const std::vector<engine::ObjectRef>& buses,
                         const prefs::IntKey& key) const {
  int index = prefs::Read(*owner_.services().prefs, key);
  const int count = static_cast<int>(buses.size());
  // The range is tested before the list is indexed. With three buses a stored 3 stops at the range
  // test; with an empty list every number does.
  if (index < 0 || index >= count || !owner_.Resolve(buses[index])) {
    engine::log::Error(fmt::format("{}: stored \"{}\" is {}, expected a bus 0..{}; driving bus 0",
                                   who_, key.name, index, count - 1));
    // An empty list also ends at 0, so the caller must check for buses before indexing, as Pick
    // does.
    index = 0;
  }
  return index;
}

engine::GameObject* ChosenBus::Pick(const std::vector<engine::ObjectRef>& buses,
                                    const prefs::IntKey& key) const {
  const int index = PickIndex(buses, key);
  return buses.empty() ? nullptr : owner_.Resolve(buses[index]);
}

void ChosenBus::Drive(const engine::GameObject& bus) {
  bus_ = bus.ref();
  // Without a kit the bus is still recorded, so the lookups below work.
  if (engine::VehicleKit* kit = owner_.services().vehicles) {
    kit->playerVehicle = bus_;
    kit->camera.target = bus_;
  }
}

engine::GameObject* ChosenBus::Get() const { return owner_.Resolve(bus_); }

engine::VehicleController* ChosenBus::Controller() const {
  engine::GameObject* bus = Get();
  return bus ? bus->GetComponent<engine::VehicleController>() : nullptr;
}

engine::Rigidbody* ChosenBus::Body() const {
  engine::GameObject* bus = Get();
  return bus ? bus->GetComponent<engine::Rigidbody>() : nullptr;
}

}  // namespace driving_scene
