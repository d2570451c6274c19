#pragma once

#include <memory>
#include <string>

#include "ads/GameServices.h"

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

// Registers every component type of the engine and the game, so scene files can name them.
void RegisterGameTypes(engine::TypeRegistry& types);

// Adds the game's console commands to the engine's (call once per engine, before Boot).
void RegisterGameCommands(engine::Engine& engine);

// The services the game hands the engine it makes (EngineConfig::game): its offline ad network,
// its reward dispatch and, when not empty, the promo feed's address.
std::shared_ptr<BusGameServices> MakeGameServices(std::string promo_feed = {});
