#pragma once

#include "platform/scene/Component.h"

class StopCollider;

// The offroad bus's side of the level's zones: a pick-up zone ("pickup") parks the bus at the
// level's pick-up position and offers the door button, whose door sequence walks the zone's
// passengers to the bus; a toll plaza ("toll") holds the bus until the toll is paid.
class PlayerOffRoad : public engine::Component {
 public:
  static PlayerOffRoad* instance;  // the shown bus: hidden buses never wake

  engine::ObjectRef Door;         // the door's animator
  engine::ObjectRef DoorCam;      // camera with its move clip, shown by the door sequence
  engine::ObjectRef Destination;  // where walking passengers head, at the door
  engine::ObjectRef pickup;       // the "pickup" zone entered last (its StopCollider)
  engine::ObjectRef tollplaza;    // the toll plaza entered last (its barrier clip)

  ~PlayerOffRoad() override;
  void Awake() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::GameObject& other) override;

  void OpenDoor();

 private:
  void EnterPickUpZone(engine::GameObject& zone);
  void EnterTollPlaza(engine::GameObject& plaza);
  engine::Sequence DoorSequence();
  bool door_opened_ = false;
};
