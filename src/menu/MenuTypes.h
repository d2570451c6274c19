#pragma once

namespace engine {
class TypeRegistry;
}

// The menu scene's behaviours: the controller, the level buttons, the sounds, the garage stage.
void RegisterMenuTypes(engine::TypeRegistry& types);
