#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"
#include "traffic/NodeListClass.h"

class CarPath;

// A point of a vehicle's path: passed straight through, rounded into a curve arc, or a stop.
// Its neighbours link both ways; the vehicle that owns the path is `Car`.
class NodeScript : public engine::Component {
 public:
  bool CurvePoint = false;
  bool StopPoint = false;       // wait StopTime after reaching this node
  bool SmoothStopping = false;  // with StopPoint: slow down to it and speed up after it
  float StopTime = 1.0f;        // seconds of game time
  float EntryDistance = 2.0f;   // metres before the node (toward BefNode) the arc starts
  float ExitDistance = 2.0f;    // metres after the node (toward AftNode) the arc ends
  float Speed = 15.0f;          // m/s toward this node's points; the follower ramps it
  engine::ObjectRef BefNode;
  engine::ObjectRef AftNode;
  glm::vec3 CurveStartPoint{0.0f};  // computed while authoring and saved with the scene
  glm::vec3 CurveEndPoint{0.0f};
  engine::ObjectRef Car;
  NodeListClass ThisNodeClass;  // (this node, Speed) as of the node's start

  void Start() override;
  void OnDestroy() override;

  // Forwards to the owning vehicle's CarPath.
  void AddNode();
  // Takes this node out of its vehicle's path, joins its neighbours and deletes it.
  void RemoveNode();
  // Authoring: the arc's two ends from the neighbours' positions now.
  void UpdateCurvePoints();

  CarPath* Path() const;
  NodeScript* Before() const;
  NodeScript* After() const;

 private:
  void Unlink();
};
