#pragma once

namespace engine {
class TypeRegistry;
}

// The offroad scene's behaviours, by the names its scene file uses.
void RegisterOffroadTypes(engine::TypeRegistry& types);
