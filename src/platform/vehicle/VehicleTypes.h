#pragma once

namespace engine {

class TypeRegistry;

// Registers the vehicle controller kit's components (VehicleController) for scene files.
void RegisterVehicleTypes(TypeRegistry& types);

}  // namespace engine
