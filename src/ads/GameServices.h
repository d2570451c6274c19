#pragma once

#include <functional>
#include <string>

#include "ads/AdServices.h"
#include "platform/scene/Services.h"

namespace engine {
class Component;
class World;
}  // namespace engine

// The services the game hands the engine when it makes it, for its behaviours: the ad network,
// the reward dispatch and the promo feed's address. An engine made without them (a tool, a bare
// test world) has none of the three: no ads, no rewards granted, the feed the scene names.
struct BusGameServices final : engine::GameServices {
  // Builds the ad network and the services beside it; none runs the ad manager without ads.
  AdServicesFactory makeAds;
  // Grants by "RewardNumber" when a rewarded video was watched to its end.
  std::function<void(engine::World&)> grantReward;
  // Where the promo feed is fetched from instead of the address its reader names; empty: there.
  std::string promoFeed;
};

// The services of the engine `world` (or `owner`) runs in, or the empty set.
const BusGameServices& GameServicesOf(const engine::World& world);
const BusGameServices& GameServicesOf(const engine::Component& owner);
