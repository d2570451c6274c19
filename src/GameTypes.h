#pragma once

#include <memory>
#include <string>

#include "ads/GameServices.h"

namespace engine {
class Engine;
struct EngineConfig;
class TypeRegistry;
}  // namespace engine

// Registers every component type of the engine and the game, so scene files can name them.
void RegisterGameTypes(engine::TypeRegistry& types);

// Adds the game's console commands to the engine's (call once per engine, before Boot).
void RegisterGameCommands(engine::Engine& engine);

// The services the game hands the engine it makes with `config` (EngineConfig::game): its
// offline ad network, its reward dispatch, the data folder beside the store and, when not empty,
// the promo feed's address.
std::shared_ptr<BusGameServices> MakeGameServices(const engine::EngineConfig& config,
                                                  std::string promo_feed = {});
