#include "driving/DrivingTypes.h"
#include "platform/scene/TypeRegistry.h"

void RegisterStopTypes(engine::TypeRegistry& /*types*/) {}
