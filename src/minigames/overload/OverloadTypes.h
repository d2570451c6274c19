#pragma once

namespace engine {
class TypeRegistry;
}

// The overload-passenger mini-game's behaviours, for scene files.
void RegisterOverloadTypes(engine::TypeRegistry& types);
