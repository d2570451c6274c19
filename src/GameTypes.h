#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

// Registers every component type of the engine and the game, so scene files can name them.
void RegisterGameTypes(engine::TypeRegistry& types);

// Hands the game its services (the ad network) and adds its console commands to the engine's
// (call once per engine, before Boot).
void RegisterGameCommands(engine::Engine& engine);
