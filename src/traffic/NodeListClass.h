#pragma once

#include "platform/scene/ObjectRef.h"

// One node of a vehicle's path with that node's speed (m/s); a value, equal when both are.
struct NodeListClass {
  engine::ObjectRef Node;
  float Speed = 0.0f;
  friend bool operator==(const NodeListClass&, const NodeListClass&) = default;
};
