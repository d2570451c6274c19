/*
 * Console commands that steer, place and drive vehicles. Two of them write into the console source
 * of the shared VehicleKit and return at once, leaving the vehicle to read that input in its own
 * fixed update. Teleporting resolves a reflected field to an object, moves it and clears its
 * motion. The autopilot command instead plays game frames itself and returns once it has an
 * outcome, so game state can change underneath it and is looked up again after each frame. Bad
 * arguments come back as error replies before anything is changed.
 */
#include "platform/vehicle/VehicleCommands.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <sstream>

#include "platform/console/EngineCommands.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/vehicle/Autopilot.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

using Reply = ConsoleReply;

// Splits on whitespace and knows no quotes; empty text gives an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The whole text must be one finite number: "12abc" fails the length check, while "nan" and "inf"
// parse but fail isfinite. std::stof throws on text without a number or out of float's range,
// which ends up as nullopt too.
std::optional<float> Number(const std::string& text) {
  try {
    size_t used = 0;
    const float value = std::stof(text, &used);
    if (used != text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

Reply Key(VehicleKit& kit, const std::string& args) {
  const std::vector<std::string> words = Words(args);
  if (words.size() != 2) {
    return Reply::Error("usage: key accelerate|brake|left|right|handbrake down|up");
  }
  const std::optional<DrivingKey> key = DrivingKeyNamed(words[0]);
  if (!key) {
    return Reply::Error("key: expected accelerate, brake, left, right or handbrake, got \"" +
                        words[0] + "\"");
  }
  if (words[1] != "down" && words[1] != "up") {
    return Reply::Error("key: expected down or up, got \"" + words[1] + "\"");
  }
  kit.input.SetKey(DrivingSource::Console, *key, words[1] == "down");
  return Reply::Ok();
}

// The argument line is parsed whole, so a second word is an error. Values out of range are
// refused, not clamped.
Reply Steer(VehicleKit& kit, const std::string& args) {
  const std::optional<float> value = Number(args);
  if (!value || *value < -1.0f || *value > 1.0f) {
    return Reply::Error("steer: expected a number from -1 (left) to 1 (right), got \"" + args +
                        "\"");
  }
  kit.input.SetSteer(DrivingSource::Console, *value);
  return Reply::Ok();
}

// The object that `Class.field` names: a static object field, or an object field of the live
// instance, as `get` resolves them.
GameObject* NamedObject(World& world, const std::string& name, Reply& error) {
  // The first dot splits class from field, so a further dot would become part of the field name.
  const size_t dot = name.find('.');
  if (dot == std::string::npos) {
    error = Reply::Error("teleport: expected Class.field, got \"" + name + "\"");
    return nullptr;
  }
  const TypeInfo* type = Types().Find(name.substr(0, dot));
  if (!type) {
    error = Reply::Error("teleport: unknown class \"" + name.substr(0, dot) + "\"");
    return nullptr;
  }
  const std::string field_name = name.substr(dot + 1);
  FieldValue value;
  // Static fields are tried first: they need no live instance, and they win over an instance field
  // of the same name.
  if (const StaticFieldInfo* stat = type->FindStatic(field_name)) {
    value = stat->get();
  } else if (const FieldInfo* field = type->FindField(field_name)) {
    const Component* instance = LiveInstance(world, *type);
    if (!instance) {
      error = Reply::Error("teleport: no live " + type->name + " in the scene");
      return nullptr;
    }
    value = field->get(*instance);
  } else {
    error = Reply::Error(fmt::format("teleport: {} has no field \"{}\"", type->name, field_name));
    return nullptr;
  }
  // Fields of another kind, such as numbers, hold a different alternative of the variant and are
  // refused here.
  const ObjectRef* ref = std::get_if<ObjectRef>(&value);
  if (!ref) {
    error = Reply::Error(fmt::format("teleport: {} is not an object field", name));
    return nullptr;
  }
  GameObject* object = world.Resolve(*ref);
  if (!object) error = Reply::Error(fmt::format("teleport: {} names no object", name));
  return object;
}

Reply Teleport(World& world, const std::string& args) {
  const std::vector<std::string> words = Words(args);
  if (words.size() != 4 && words.size() != 5) {
    return Reply::Error("usage: teleport Class.field X Y Z [YAW]");
  }
  float numbers[4] = {0, 0, 0, 0};
  // All numbers are read before the object is looked up, so a typo in the last one moves nothing.
  // Word i fills slot i - 1: the optional fifth word, i = 4, lands in numbers[3] as the yaw.
  for (size_t i = 1; i < words.size(); ++i) {
    const std::optional<float> value = Number(words[i]);
    if (!value) {
      return Reply::Error(fmt::format("teleport: expected a number for {}, got \"{}\"",
                                      i == 4 ? "YAW (degrees)" : std::string(1, "XYZ"[i - 1]),
                                      words[i]));
    }
    numbers[i - 1] = *value;
  }
  Reply error;
  GameObject* object = NamedObject(world, words[0], error);
  if (!object) return error;
  object->transform().SetPosition(glm::vec3(numbers[0], numbers[1], numbers[2]));
  // Without YAW the object keeps its rotation; with it, pitch and roll become zero as well.
  if (words.size() == 5) {
    object->transform().SetRotation(QuatFromEulerDegrees(glm::vec3(0.0f, numbers[3], 0.0f)));
  }
  // A vehicle needs more than zero velocities: its steering, engine forces and suspension would
  // otherwise carry over from the old place. ResetMotion clears the body's velocities too, so the
  // plain Rigidbody branch is an alternative.
  if (auto* vehicle = object->GetComponent<VehicleController>()) {
    vehicle->ResetMotion();
  } else if (auto* body = object->GetComponent<Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  return Reply::Ok();
}

// drive-to: the autopilot drives the player vehicle until its body touches the target's trigger.
constexpr double kDriveTimeout = 180.0;  // game seconds, unless the command names its own
// A separate allowance, not taken from the command's own timeout.
constexpr double kStopSeconds = 10.0;    // braking to a stand after the trigger, at most
constexpr double kArrivalGrace = 3.0;    // a vehicle stopping at the route's end may still enter
// In km/h, like the VehicleController speed it is compared with.
constexpr float kStandKmh = 1.0f;

// What the command line asked for. A null object means that nothing matched, and ref then serves
// the error message.
struct DriveTarget {
  std::string ref;
  GameObject* object = nullptr;
  double timeout = kDriveTimeout;
};

// A path match wins over a name match.
GameObject* FindNamed(World& world, const std::string& ref) {
  if (GameObject* object = world.FindByPath(ref)) return object;
  return world.FindByName(ref, true);
}

// "REF [TIMEOUT]": names may hold spaces and end in a number ("Level 3"), so the whole line is
// tried as a name first.
DriveTarget ParseDriveTarget(World& world, const std::string& args) {
  DriveTarget target{Trim(args)};
  auto unquote = [](std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
      text = text.substr(1, text.size() - 2);
    }
    return text;
  };
  target.object = FindNamed(world, unquote(target.ref));
  const size_t space = target.ref.find_last_of(' ');
  if (target.object || space == std::string::npos) {
    target.ref = unquote(target.ref);
    return target;
  }
  // "Level 3 90" is not found whole, so the last word becomes a timeout of 90 s and "Level 3" is
  // looked up. If the last word is no number, the text stays as typed and the object stays null.
  if (const std::optional<float> seconds = Number(target.ref.substr(space + 1))) {
    target.ref = unquote(Trim(target.ref.substr(0, space)));
    target.object = FindNamed(world, target.ref);
    target.timeout = *seconds;
  }
  return target;
}

// A collider without a Bullet object cannot be tested for contact, so it does not count as a
// trigger here.
std::vector<const Collider*> TriggersOf(const GameObject& object) {
  std::vector<const Collider*> triggers;
  for (const Collider* collider : object.GetComponentsInChildren<Collider>()) {
    if (collider->isTrigger && collider->bulletObject()) triggers.push_back(collider);
  }
  return triggers;
}

// Remembers whether one reported point at least overlaps: a negative distance is penetration,
// while zero or more is merely close.
struct TouchCallback : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    touching = touching || point.getDistance() < 0.0f;
    return 0.0f;
  }
};

// Real contact of the body with any of the triggers, judged as the trigger contacts are.
bool Touches(PhysicsWorld& physics, Rigidbody& body, const std::vector<const Collider*>& triggers) {
  btRigidBody* bullet = body.bulletBody();
  if (!bullet) return false;
  for (const Collider* trigger : triggers) {
    // A fresh callback for each trigger; the first overlap settles the answer.
    TouchCallback touch;
    // Bullet's query takes mutable objects but only reads them.
    physics.dynamicsWorld().contactPairTest(
        bullet, const_cast<btCollisionObject*>(trigger->bulletObject()), touch);
    if (touch.touching) return true;
  }
  return false;
}

std::string Place(const glm::vec3& p) {
  return fmt::format("({:.1f}, {:.1f}, {:.1f})", p.x, p.y, p.z);
}

// One run of drive-to: refuse, start the autopilot, play frames, then report. It holds the host
// and kit by reference and lives for a single call.
class DriveTo {
 public:
  DriveTo(DrivingHost& host, VehicleKit& kit, DriveTarget target)
      : host_(host), kit_(kit), target_(std::move(target)) {}

  Reply Run() {
    // Must come first: it establishes that the target object and the player vehicle exist, and the
    // lines below dereference both.
    if (auto refusal = Refusal()) return *refusal;
    goal_ = target_.object->ref();
    Autopilot pilot(host_.world(), Vehicle()->gameObject().ref());
    // A vehicle already inside the trigger succeeds at 0.0 s, even where no route could be found.
    if (InTrigger()) return Reached(pilot);
    if (pilot.Start(target_.object->transform().position()) == Autopilot::Status::NoRoute) {
      return Stuck("no route on the navmesh");
    }
    return Drive(pilot);
  }

 private:
  // The order matters: the null checks on the object and on the vehicle stand before the tests
  // that dereference them.
  std::optional<Reply> Refusal() const {
    if (!target_.object) return Fail(fmt::format("no object named \"{}\"", target_.ref));
    if (!target_.object->activeInHierarchy()) return Fail("the object is hidden");
    if (target_.timeout <= 0.0) return Fail("expected a timeout in seconds > 0");
    if (TriggersOf(*target_.object).empty()) return Fail("the object has no trigger collider");
    const VehicleController* vehicle = Vehicle();
    if (!vehicle) return Fail("there is no player vehicle");
    if (!vehicle->canControl) return Fail("the player vehicle is not under control");
    if (!vehicle->engineRunning) return Fail("the player vehicle's engine is off");
    return std::nullopt;
  }

  Reply Drive(Autopilot& pilot) {
    const double frame = host_.frameSeconds();
    double arrived_for = 0.0;
    while (elapsed_ < target_.timeout && !host_.QuitRequested()) {
      // The tick comes before the frame, so the controls it sets are there for that frame's
      // physics steps.
      const Autopilot::Status status = pilot.Tick(static_cast<float>(frame));
      host_.RunFrames(1);
      elapsed_ += frame;
      // The frame just played may have destroyed or swapped anything, so the vehicle and the
      // target are resolved again before use.
      const VehicleController* vehicle = Vehicle();
      if (!vehicle) return Fail("the player vehicle is gone");
      if (!host_.world().Resolve(goal_)) return Fail("the object is gone");
      // Tested before canControl, because a game that takes control on entering the trigger has
      // still let the vehicle arrive.
      if (InTrigger()) return Reached(pilot);
      if (!vehicle->canControl) return Stuck("control was taken away");
      if (status == Autopilot::Status::VehicleGone) return Fail("the player vehicle was replaced");
      if (status == Autopilot::Status::GaveUp) return Stuck("");
      // Sums the time spent in the Arrived state: with frames of 0.02 s, about 150 of them use up
      // the 3 s grace. Contact during that time still counts as success above.
      if (status == Autopilot::Status::Arrived && (arrived_for += frame) >= kArrivalGrace) {
        return Stuck("");
      }
    }
    // Reached on timeout or when the game quits.
    return Stuck("");
  }

  // Resolved on each call, since the player slot can pass to another vehicle; null when it is
  // empty or its object has no controller.
  VehicleController* Vehicle() const {
    GameObject* object = host_.world().Resolve(kit_.playerVehicle);
    return object ? object->GetComponent<VehicleController>() : nullptr;
  }

  // The target's triggers are looked up afresh each time: the game may destroy or hide them.
  bool InTrigger() const {
    const GameObject* goal = host_.world().Resolve(goal_);
    VehicleController* vehicle = Vehicle();
    Rigidbody* body = vehicle ? vehicle->gameObject().GetComponent<Rigidbody>() : nullptr;
    return goal && body && Touches(host_.physics(), *body, TriggersOf(*goal));
  }

  // Brakes to a stand unless the game took the wheel on entry, then hands the vehicle back.
  Reply Reached(Autopilot& pilot) {
    // The braking loop leaves elapsed_ alone, so the reply gives the time until the trigger was
    // touched.
    const double when = elapsed_;
    pilot.Halt();
    const double frame = host_.frameSeconds();
    for (double t = 0.0; t < kStopSeconds && !host_.QuitRequested(); t += frame) {
      VehicleController* vehicle = Vehicle();
      // Looked up again each pass, as the frames played here can also remove the vehicle or take
      // its control.
      if (!vehicle || !vehicle->canControl || vehicle->speed < kStandKmh) break;
      pilot.Tick(static_cast<float>(frame));
      host_.RunFrames(1);
    }
    pilot.Release();
    return Reply::Ok(fmt::format("drive-to {} reached in {:.1f} s", target_.ref, when));
  }

  // The distance ignores height: from (10, 0, 5) to (13, 2, 9) it is 5.0 m. With the target gone,
  // its position falls back to the vehicle's and the distance reads 0.0.
  Reply Stuck(const std::string& why) const {
    const VehicleController* vehicle = Vehicle();
    const glm::vec3 at = vehicle ? vehicle->transform().position() : glm::vec3(0.0f);
    const GameObject* target = host_.world().Resolve(goal_);
    const glm::vec3 goal = target ? target->transform().position() : at;
    const float away = glm::length(glm::vec2(at.x - goal.x, at.z - goal.z));
    return Fail(fmt::format("{}stuck at {} after {:.1f} s, {:.1f} m from the target",
                            why.empty() ? "" : why + ": ", Place(at), elapsed_, away));
  }

  Reply Fail(const std::string& what) const {
    return Reply::Error(fmt::format("drive-to {}: {}", target_.ref, what));
  }

  DrivingHost& host_;
  VehicleKit& kit_;
  DriveTarget target_;    // its object is only read before the first frame
  ObjectRef goal_;        // the same object, from then on
  double elapsed_ = 0.0;  // game seconds
};

}  // namespace

void RegisterVehicleCommands(Console& console, std::shared_ptr<DrivingHost> host) {
  // The commands own the kit: the console outlives the world, whose vehicles read it.
  auto kit = std::make_shared<VehicleKit>();
  // The world gets a bare pointer, kept valid by the handlers' shared copies. Vehicles claim the
  // player slot when enabled and skip that while this service is null, so register the commands
  // before the scene's vehicles are enabled.
  host->world().mutable_services().vehicles = kit.get();
  console.Register("key", "key accelerate|brake|left|right|handbrake down|up",
                   [kit](const std::string& args) { return Key(*kit, args); });
  console.Register("steer", "steer VALUE (-1..1)",
                   [kit](const std::string& args) { return Steer(*kit, args); });
  console.Register("teleport", "teleport Class.field X Y Z [YAW]",
                   [host, kit](const std::string& args) { return Teleport(host->world(), args); });
  console.Register("drive-to", "drive-to REF [TIMEOUT_SECONDS]",
                   [host, kit](const std::string& args) {
                     // The target is parsed against the world as it is at the call, and Run blocks
                     // the console until the drive ends.
                     return DriveTo(*host, *kit, ParseDriveTarget(host->world(), args)).Run();
                   });
}

}  // namespace engine
