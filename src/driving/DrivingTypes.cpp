/*
 * Enters the driving behaviours in a type registry. Each part adds its own classes through its own
 * function, and ChosenControl is registered directly here, with its highlight and notice fields
 * optional.
 */
#include "driving/DrivingTypes.h"

#include "driving/scene/ChosenControl.h"
#include "platform/scene/TypeRegistry.h"

void RegisterDrivingTypes(engine::TypeRegistry& types) {
  RegisterCityControllerTypes(types);
  RegisterBusTypes(types);
  RegisterStopTypes(types);
  RegisterGuideTypes(types);
  using driving_scene::ChosenControl;
  types.Register<ChosenControl>("ChosenControl")
      .Optional("highlights", &ChosenControl::highlights)
      .Optional("notice", &ChosenControl::notice)
      .Optional("noticeText", &ChosenControl::noticeText)
      .Optional("noticeSeconds", &ChosenControl::noticeSeconds);
}
