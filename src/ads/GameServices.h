#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "ads/AdServices.h"
#include "platform/scene/Services.h"

namespace engine {
class Component;
class World;
}  // namespace engine

// The services the game hands the engine when it makes it, for its behaviours: the ad network,
// the reward dispatch, where the run keeps its data and the promo feed's address. An engine made
// without them (a bare test world) has none: no ads, no rewards granted, events kept in memory,
// the feed the scene names.
struct BusGameServices final : engine::GameServices {
  // Builds the ad network and the services beside it; none runs the ad manager without ads.
  AdServicesFactory makeAds;
  // Grants by "RewardNumber" when a rewarded video was watched to its end.
  std::function<void(engine::World&)> grantReward;
  // Where the run keeps its data (the event log goes there); empty keeps events in memory.
  std::filesystem::path dataDir;
  // Where the promo feed is fetched from instead of the address its reader names; empty: there.
  std::string promoFeed;
};

// The services of the engine `world` (or `owner`) runs in, or the empty set.
const BusGameServices& GameServicesOf(const engine::World& world);
const BusGameServices& GameServicesOf(const engine::Component& owner);
