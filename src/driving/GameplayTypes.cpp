#include "driving/DrivingTypes.h"
#include "platform/scene/TypeRegistry.h"

void RegisterCityControllerTypes(engine::TypeRegistry& /*types*/) {}
