#include "platform/vehicle/VehicleCommands.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "platform/app/Engine.h"
#include "platform/console/EngineCommands.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleKit.h"

namespace engine {
namespace {

using Reply = ConsoleReply;

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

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
  const ObjectRef* ref = std::get_if<ObjectRef>(&value);
  if (!ref) {
    error = Reply::Error(fmt::format("teleport: {} is not an object field", name));
    return nullptr;
  }
  GameObject* object = world.Resolve(*ref);
  if (!object) error = Reply::Error(fmt::format("teleport: {} names no object", name));
  return object;
}

Reply Teleport(Engine& engine, const std::string& args) {
  const std::vector<std::string> words = Words(args);
  if (words.size() != 4 && words.size() != 5) {
    return Reply::Error("usage: teleport Class.field X Y Z [YAW]");
  }
  float numbers[4] = {0, 0, 0, 0};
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
  GameObject* object = NamedObject(engine.world(), words[0], error);
  if (!object) return error;
  object->transform().SetPosition(glm::vec3(numbers[0], numbers[1], numbers[2]));
  if (words.size() == 5) {
    object->transform().SetRotation(QuatFromEulerDegrees(glm::vec3(0.0f, numbers[3], 0.0f)));
  }
  if (auto* vehicle = object->GetComponent<VehicleController>()) {
    vehicle->ResetMotion();
  } else if (auto* body = object->GetComponent<Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
  return Reply::Ok();
}

}  // namespace

void RegisterVehicleCommands(Engine& engine) {
  // The commands own the kit: the console outlives the world, whose vehicles read it.
  auto kit = std::make_shared<VehicleKit>();
  engine.world().mutable_services().vehicles = kit.get();
  Console& console = engine.console();
  console.Register("key", "key accelerate|brake|left|right|handbrake down|up",
                   [kit](const std::string& args) { return Key(*kit, args); });
  console.Register("steer", "steer VALUE (-1..1)",
                   [kit](const std::string& args) { return Steer(*kit, args); });
  console.Register("teleport", "teleport Class.field X Y Z [YAW]",
                   [&engine, kit](const std::string& args) { return Teleport(engine, args); });
}

}  // namespace engine
