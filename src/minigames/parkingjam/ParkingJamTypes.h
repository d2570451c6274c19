#pragma once

namespace engine {
class TypeRegistry;
}

// The parking-jam board's and menus' behaviours, for scene files.
void RegisterParkingJamTypes(engine::TypeRegistry& types);
