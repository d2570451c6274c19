#pragma once

namespace engine {

class TypeRegistry;

// Registers the animation components for scene files.
void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace engine
