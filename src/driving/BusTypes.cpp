#include "driving/DrivingTypes.h"
#include "platform/scene/TypeRegistry.h"

void RegisterBusTypes(engine::TypeRegistry& /*types*/) {}
