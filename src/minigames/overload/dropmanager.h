#pragma once

#include <vector>

#include "minigames/overload/LevelObjects.h"
#include "platform/scene/Component.h"

namespace engine {
class Text;
}

// The drop level: three full buses come in turn to the stop; while the finger is down their
// passengers walk out to the exit across the road, where cars cross. An empty bus closes its
// doors and leaves; the level is won when the third has reached the end point.
class dropmanager : public engine::Component, public overload::LevelObjects {
 public:
  static constexpr float kAtPoint = 0.1f;     // a bus this close to a point has reached it
  static constexpr double kCloseDelay = 0.5;  // seconds an empty bus stands before leaving
  static constexpr int kWon = 100;

  static dropmanager* calls;

  // Authored.
  engine::ObjectRef droppeopletemplate;  // a passenger: root, with the character as child
  engine::ObjectRef winningpeople;       // the celebrating character
  engine::ObjectRef effect;              // shown where a car hits a passenger
  engine::ObjectRef startsound, endsound;
  float speed = 15.0f;  // bus speed, world units a second

  // State.
  int levelno = 0;  // the scene's build index
  std::vector<engine::ObjectRef> buslist;
  std::vector<engine::ObjectRef> peoplelist;  // seat points of the current bus
  engine::ObjectRef door1, door2;
  bool movebus = false;  // the current bus drives to the stop
  bool movepos = false;  // a bus has reached the stop: passengers may walk from now on
  bool lastpos = false;  // the current bus is leaving
  int buscount = 0;      // buses gone; kWon after the win
  bool hit = false;      // a car hit a passenger: the reload is on its way
  bool won = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Buttons.
  void menu();
  void HomeButton();
  // Inside the level.
  void displayinfo();
  void closedoors();
  void retry();
  // A car hit a passenger: the level starts again 0.7 s later, once.
  void PassengerHit();

  engine::GameObject* Container() const;  // child 0 of "characters": the passengers aboard
  int Aboard() const;

 private:
  void TakeBus(engine::GameObject& bus);
  void FillSeats();
  void SetDoors(bool closed);
  void DriveToStop(engine::GameObject& bus);
  void DriveAway(engine::GameObject& bus);
  void Win();

  double empty_since_ = -1;  // game time the bus at the stop was first seen empty
};
