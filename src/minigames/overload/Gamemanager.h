#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "minigames/overload/LevelObjects.h"
#include "minigames/overload/OneTouch.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class Text;
class UiImage;
}  // namespace engine

// The pick-up level: three buses come in turn to the stop; while the finger is down the crowd
// walks into the one at the stop, a lift sends it away with a rating, and one passenger more than
// its seats blows it up. Won when the crowd is gone, lost when the third bus left without it.
class Gamemanager : public engine::Component, public overload::LevelObjects {
 public:
  static constexpr float kBusSpeed = 15.0f;    // world units a second, arriving and leaving
  static constexpr float kAtStop = 0.01f;      // a bus this close to the stop has arrived
  static constexpr float kAtEnd = 1.0f;        // ... to the end point, while buses remain
  static constexpr float kLastAtEnd = 10.0f;   // ... the last bus, to be done with it
  static constexpr double kLeaveDelay = 0.5;   // seconds from the lift to the bus moving off
  static constexpr double kResultDelay = 2.0;  // seconds to the win panel, or to the retry
  static constexpr double kEffectLife = 2.0;   // seconds a rating effect stays
  static constexpr int kDecided = 100;         // `buscount` of a won or lost level

  static Gamemanager* Instance;
  // Start-panel flags for the whole app run: the first level visit shows the panel.
  static bool menubool;
  static int menuno;

  // Authored.
  bool explodebool = true;  // halted: a start value of true waits behind the start panel
  engine::ObjectRef exploedeffect;
  std::vector<engine::ObjectRef> winningpeople;   // the first is the celebrating character
  std::vector<engine::ObjectRef> nameseffect;     // worst, good, excellent, insane
  std::vector<glm::vec3> busmat;                  // bus paints, 0..1 a channel; first three used
  std::vector<engine::ObjectRef> airplanepeople;  // filler passengers; first three used
  engine::ObjectRef startsound, endsound;         // cloned for each passenger

  // Found at level start (with the level objects, by name).
  std::vector<engine::ObjectRef> nameposlist;
  std::vector<engine::ObjectRef> winningwordslist;

  // State.
  std::vector<engine::ObjectRef> buslist;            // buses still in play; the first is current
  std::vector<engine::ObjectRef> peoplelist;         // seat points of the current bus
  std::vector<engine::ObjectRef> peopledestroylist;  // the crowd's passenger roots
  int count = 0;  // seats taken in the current bus (fillers too): the next free seat
  int i = 0;
  bool movebus = false;     // the current bus has been sent away
  bool movepeople = false;  // boarding is open: the current bus stands at the stop
  int peoplereached = 0;    // passengers of the current bus that reached a seat (or overflowed)
  bool createexplosion = false;
  engine::ObjectRef door1, door2, buscollider;
  int buscount = 0;     // buses gone; 3 once the third is sent away; kDecided when decided
  int levelno = 0;      // build index + 1
  int lastrating = -1;  // the last effect shown (overload::Rating), for the console
  int ratings = 0;      // effects shown so far
  int crowd = 0;        // passengers still waiting, as of this frame
  int lastcount = 0;    // seats taken when the last bus was sent away
  int overflow = 0;     // came through the door of the current bus with every seat taken
  bool won = false;
  bool lost = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Buttons.
  void menu();
  void HomeButton();
  void nextlevelmethod();
  // Inside the level.
  void retry();
  void winpanelmethod();
  void movelastpos();
  void destroypeople();
  void displayinfo();
  void moveplayermethod();
  void explodeeffect();

  // The crowd: passenger roots still under the first group of "characters".
  engine::GameObject* Crowd() const;
  int CrowdSize() const;
  // Seats of the current bus.
  int Seats() const;
  bool fingerDown() const { return touch_.held(); }

 private:
  void TakeBus(engine::GameObject& bus);
  void RateBus();
  void BringFillers(engine::GameObject& bus);
  void LeaveForNext(engine::GameObject& bus);
  void LeaveLast();
  void Win();
  void Lose();
  void SetDoors(bool closed);
  engine::GameObject* CurrentBus() const;

  overload::OneTouch touch_;
  double sent_at_ = -1;  // game time the current bus was sent away
};
