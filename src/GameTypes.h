#pragma once

namespace engine {
class TypeRegistry;
}

// Registers every component type of the engine and the game, so scene files can name them.
void RegisterGameTypes(engine::TypeRegistry& types);
