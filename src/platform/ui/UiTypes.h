#pragma once

namespace engine {

class TypeRegistry;

// Registers the user-interface components for scene files.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace engine
