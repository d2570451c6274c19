#pragma once

#include "platform/scene/ObjectRef.h"

namespace engine {
class Component;
}

namespace driving_scene {

// A HUD canvas shown or hidden through its canvas group: faded in and taking touches, or
// transparent and letting them through. The canvas object itself stays active, so its buttons
// keep their state.
void ShowHudCanvas(const engine::Component& owner, const engine::ObjectRef& canvas, bool shown);

}  // namespace driving_scene
