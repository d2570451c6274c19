#pragma once

namespace engine {
class TypeRegistry;
}

// The fun scene's behaviours, by the names its scene file uses.
void RegisterFunTypes(engine::TypeRegistry& types);
