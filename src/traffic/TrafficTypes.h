#pragma once

namespace engine {
class TypeRegistry;
}

// Node paths and their followers, stop zones, highway traffic and pedestrians.
void RegisterTrafficTypes(engine::TypeRegistry& types);
