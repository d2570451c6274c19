#include "driving/DrivingTypes.h"

void RegisterDrivingTypes(engine::TypeRegistry& types) {
  RegisterCityControllerTypes(types);
  RegisterBusTypes(types);
  RegisterStopTypes(types);
  RegisterGuideTypes(types);
}
