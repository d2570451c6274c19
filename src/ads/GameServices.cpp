/*
 * Finds the game's own services through the world, with a shared empty set as the fallback.
 */
#include "ads/GameServices.h"

#include "platform/scene/Component.h"
#include "platform/scene/World.h"

const BusGameServices& GameServicesOf(const engine::World& world) {
  static const BusGameServices none;
  // The cast gives null for a null pointer and for another type alike, so both end in `none`.
  const auto* game = dynamic_cast<const BusGameServices*>(world.services().game);
  return game ? *game : none;
}

const BusGameServices& GameServicesOf(const engine::Component& owner) {
  return GameServicesOf(owner.world());
}
