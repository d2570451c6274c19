#pragma once

namespace engine {

class TypeRegistry;

// Registers the navigation components for scene files.
void RegisterNavigationTypes(TypeRegistry& types);

}  // namespace engine
