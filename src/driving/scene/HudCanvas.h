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
// Shown and taking touches (a canvas without a group: active).
bool HudCanvasShown(const engine::Component& owner, const engine::ObjectRef& canvas);

}  // namespace driving_scene
