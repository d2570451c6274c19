#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

#include "platform/file/JsonDocument.h"
#include "platform/file/TextFile.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

using nlohmann::json;

struct SceneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A number no float (or int) field can hold: reported, and the field keeps its default.
struct OutOfRange : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Deeper trees are refused: building and walking them recurses once per level.
constexpr int kMaxDepth = 100;
// Larger magnitudes leave a float no precision at the scale of a scene (metres, seconds,
// kilograms), and the physics and render maths turn them into infinities. No authored value
// comes near.
constexpr double kMaxMagnitude = 1e9;

// Nesting below which a value is printed in full; dump() recurses once per level.
bool Shallow(const json& value, int levels = 4) {
  if (!value.is_structured()) return true;
  if (levels == 0) return false;
  for (const json& item : value) {
    if (!Shallow(item, levels - 1)) return false;
  }
  return true;
}

std::string Describe(const json& value) {
  if (!Shallow(value)) return value.is_array() ? "a deeply nested array" : "a deeply nested object";
  std::string text = value.dump();
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

float CheckedFloat(const json& value) {
  const double number = value.get<double>();
  if (!(std::fabs(number) <= kMaxMagnitude)) {
    throw OutOfRange(
        fmt::format("{} is out of range (at most {:g} either way)", value.dump(), kMaxMagnitude));
  }
  return static_cast<float>(number);
}

int CheckedInt(const json& value) {
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int>::max()}
                        : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int>::max();
  if (!fits)
    throw OutOfRange(fmt::format("{} is out of range for a whole number field", value.dump()));
  return value.get<int>();
}

class Parser {
 public:
  Parser(const TypeRegistry& types, std::string file) : types_(types) { def_.file = file; }

 private:
  void ReadList(const json& root, const char* key, bool templates) {
    if (!root.contains(key)) return;
    const json& list = root[key];
    if (!list.is_array())
      throw SceneError(fmt::format("{}: \"{}\" must be an array", def_.file, key));
    for (const json& object : list) ReadObject(object, -1, templates ? "@" : "", templates, 0);
  }

  std::string ObjectPath(int index) const {
    return index < 0 ? "" : paths_by_index_[static_cast<size_t>(index)];
  }

  [[noreturn]] void FailObject(int index, const std::string& what) const {
    throw SceneError(fmt::format("{}: object \"{}\": {}", def_.file, ObjectPath(index), what));
  }

  glm::vec3 ReadVec3(const json& value, int index, const char* key) const {
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
      FailObject(index, fmt::format("\"{}\": expected an array of 3 numbers, got {}", key,
                                    Describe(value)));
    }
    return {CheckedFloat(value[0]), CheckedFloat(value[1]), CheckedFloat(value[2])};
  }

  // Reads a transform value; one out of range is reported and the default kept.
  template <class Read>
  void ReadTransform(const json* value, int index, const char* key, Read read) const {
    if (!value) return;
    try {
      read(*value);
    } catch (const OutOfRange& e) {
      log::Warn(fmt::format("{}: object \"{}\": \"{}\": {}; using the default", def_.file,
                            ObjectPath(index), key, e.what()));
    }
  }

  // The keys of a scene object, each looked up once: a city has thousands of objects.
  struct ObjectKeys {
    const json* name = nullptr;
    const json* tag = nullptr;
    const json* layer = nullptr;
    const json* active = nullptr;
    const json* position = nullptr;
    const json* rotation = nullptr;
    const json* scale = nullptr;
    const json* components = nullptr;
    const json* children = nullptr;
    const std::string* unknown = nullptr;  // the first key that is none of these

    ObjectKeys() = default;  // not an object: none of its keys
    explicit ObjectKeys(const json& object) {
      const std::pair<const char*, const json**> known[] = {
          {"name", &name},         {"tag", &tag},
          {"layer", &layer},       {"active", &active},
          {"position", &position}, {"rotation", &rotation},
          {"scale", &scale},       {"components", &components},
          {"children", &children}};
      for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (const auto& [key, slot] : known) {
          if (it.key() == key) {
            *slot = &it.value();
            found = true;
            break;
          }
        }
        if (!found && !unknown) unknown = &it.key();
      }
    }
  };

  void ReadObject(const json& object, int parent, const std::string& prefix, bool is_template,
                  int depth) {
    const ObjectKeys keys = object.is_object() ? ObjectKeys(object) : ObjectKeys();
    if (!keys.name || !keys.name->is_string()) {
      const std::string where = parent < 0 ? "the root" : "\"" + ObjectPath(parent) + "\"";
      throw SceneError(
          fmt::format("{}: an object under {} has no \"name\" string", def_.file, where));
    }
    ObjectDef def;
    def.name = keys.name->get<std::string>();
    def.parent = parent;
    def.is_template = is_template && parent < 0;
    const std::string path = parent < 0 ? prefix + def.name : ObjectPath(parent) + "/" + def.name;
    const int index = static_cast<int>(def_.objects.size());
    paths_by_index_.push_back(path);
    PathEntry& entry = paths_[path];
    ++entry.count;
    entry.index = index;
    if (def.name.empty() || def.name.find('/') != std::string::npos) {
      FailObject(index, "a name must be non-empty and free of '/'");
    }
    if (depth >= kMaxDepth) {
      FailObject(index, fmt::format("nested deeper than {} levels", kMaxDepth));
    }
    if (keys.unknown) FailObject(index, fmt::format("unknown key \"{}\"", *keys.unknown));
    if (keys.tag) def.tag = ReadString(*keys.tag, index, "tag");
    if (keys.layer) def.layer = ReadString(*keys.layer, index, "layer");
    if (keys.active) {
      if (!keys.active->is_boolean()) FailObject(index, "\"active\": expected true or false");
      def.active = keys.active->get<bool>();
    }
    ReadTransform(keys.position, index, "position",
                  [&](const json& v) { def.position = ReadVec3(v, index, "position"); });
    ReadTransform(keys.rotation, index, "rotation", [&](const json& v) {
      def.rotation = QuatFromEulerDegrees(ReadVec3(v, index, "rotation"));
    });
    ReadTransform(keys.scale, index, "scale", [&](const json& v) {
      def.scale = v.is_number() ? glm::vec3(CheckedFloat(v)) : ReadVec3(v, index, "scale");
    });
    def_.objects.push_back(std::move(def));
    raw_components_.push_back(keys.components);
    if (keys.children) {
      if (!keys.children->is_array()) FailObject(index, "\"children\": expected an array");
      for (const json& child : *keys.children) {
        ReadObject(child, index, prefix, is_template, depth + 1);
      }
    }
  }

  std::string ReadString(const json& value, int index, const char* key) const {
    if (!value.is_string()) {
      FailObject(index, fmt::format("\"{}\": expected a string, got {}", key, Describe(value)));
    }
    return value.get<std::string>();
  }

  void ReadComponents(size_t index) {
    const json* list = raw_components_[index];
    if (!list) return;
    const int object = static_cast<int>(index);
    if (!list->is_array()) FailObject(object, "\"components\": expected an array");
    // Types first: references to this object check them.
    for (const json& raw : *list) {
      if (!raw.is_object() || !raw.contains("type") || !raw["type"].is_string()) {
        FailObject(object, "a component needs a \"type\" string");
      }
      const std::string name = raw["type"].get<std::string>();
      const TypeInfo* type = types_.Find(name);
      if (!type) FailObject(object, fmt::format("unknown component type \"{}\"", name));
      if (type->single && HasComponent(object, *type)) {
        FailObject(object, fmt::format("a second {} component; an object has at most one", name));
      }
      ComponentDef component;
      component.type = type;
      def_.objects[index].components.push_back(std::move(component));
    }
  }

 public:
  void ReadFields() {
    for (size_t index = 0; index < def_.objects.size(); ++index) {
      const json* list = raw_components_[index];
      if (!list) continue;
      for (size_t c = 0; c < list->size(); ++c) {
        ReadComponentFields((*list)[c], static_cast<int>(index), def_.objects[index].components[c]);
      }
    }
  }

  SceneDef Take() { return std::move(def_); }

  SceneDef ParseAll(const json& root) {
    if (!root.is_object()) throw SceneError(def_.file + ": expected a JSON object at the top");
    for (const auto& [key, value] : root.items()) {
      if (key != "objects" && key != "templates") {
        throw SceneError(
            fmt::format("{}: unknown top-level key \"{}\" (expected \"objects\" or \"templates\")",
                        def_.file, key));
      }
    }
    ReadList(root, "objects", false);
    ReadList(root, "templates", true);
    for (size_t i = 0; i < def_.objects.size(); ++i) ReadComponents(i);
    ReadFields();
    return Take();
  }

 private:
  [[noreturn]] void FailField(int object, const ComponentDef& component, const std::string& field,
                              const std::string& what) const {
    throw SceneError(fmt::format("{}: object \"{}\", component {}, field \"{}\": {}", def_.file,
                                 ObjectPath(object), component.type->name, field, what));
  }

  void ReadComponentFields(const json& raw, int object, ComponentDef& component) {
    const TypeInfo& type = *component.type;
    std::set<std::string> defaulted;  // given, but out of range: reported, the default stays
    for (const auto& [key, value] : raw.items()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.is_boolean()) FailField(object, component, key, "expected true or false");
        component.enabled = value.get<bool>();
        continue;
      }
      const FieldInfo* field = type.FindField(key);
      if (!field || !field->authored) {
        FailField(object, component, key, "no such field; " + KnownFields(type));
      }
      try {
        component.values[key] = Convert(value, *field, object, component);
      } catch (const OutOfRange& e) {
        defaulted.insert(key);
        log::Warn(
            fmt::format("{}: object \"{}\", component {}, field \"{}\": {}; using the default",
                        def_.file, ObjectPath(object), type.name, key, e.what()));
      }
    }
    for (const FieldInfo& field : type.fields) {
      if (field.authored && field.required && !component.values.contains(field.name) &&
          !defaulted.contains(field.name)) {
        FailField(object, component, field.name,
                  fmt::format("missing; expected {}", FieldKindName(field.kind)));
      }
    }
  }

  static std::string KnownFields(const TypeInfo& type) {
    std::string names;
    for (const FieldInfo& field : type.fields) {
      if (!field.authored) continue;
      names += names.empty() ? "" : ", ";
      names += field.name;
    }
    return names.empty() ? "the type has no authored fields" : "known fields: " + names;
  }

  FieldValue Convert(const json& value, const FieldInfo& field, int object,
                     const ComponentDef& component) {
    auto expect = [&](bool ok) {
      if (!ok) {
        FailField(object, component, field.name,
                  fmt::format("expected {}, got {}", FieldKindName(field.kind), Describe(value)));
      }
    };
    auto vec3 = [&](const json& v) {
      expect(v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() &&
             v[2].is_number());
      return glm::vec3(CheckedFloat(v[0]), CheckedFloat(v[1]), CheckedFloat(v[2]));
    };
    switch (field.kind) {
      case FieldKind::Bool:
        expect(value.is_boolean());
        return value.get<bool>();
      case FieldKind::Int:
        expect(value.is_number_integer());
        return CheckedInt(value);
      case FieldKind::Float:
        expect(value.is_number());
        return CheckedFloat(value);
      case FieldKind::String:
        expect(value.is_string());
        return value.get<std::string>();
      case FieldKind::Vec2:
        expect(value.is_array() && value.size() == 2 && value[0].is_number() &&
               value[1].is_number());
        return glm::vec2(CheckedFloat(value[0]), CheckedFloat(value[1]));
      case FieldKind::Vec3:
        return vec3(value);
      case FieldKind::Color:
        return ReadColor(value, expect);
      case FieldKind::Object:
        return Reference(value, field, object, component, nullptr);
      case FieldKind::Component:
        return Reference(value, field, object, component, types_.Find(field.component_type));
      case FieldKind::Binding:
        return ReadBinding(value, field, object, component);
      case FieldKind::IntList:
        return ReadList<int>(
            value, expect, [](const json& v) { return v.is_number_integer(); }, CheckedInt);
      case FieldKind::FloatList:
        return ReadList<float>(
            value, expect, [](const json& v) { return v.is_number(); }, CheckedFloat);
      case FieldKind::StringList:
        return ReadList<std::string>(
            value, expect, [](const json& v) { return v.is_string(); },
            [](const json& v) { return v.get<std::string>(); });
      case FieldKind::ObjectList: {
        expect(value.is_array());
        std::vector<ObjectRef> refs;
        for (const json& entry : value) {
          refs.push_back(std::get<ObjectRef>(Reference(entry, field, object, component, nullptr)));
        }
        return refs;
      }
      case FieldKind::Vec3List: {
        expect(value.is_array());
        std::vector<glm::vec3> points;
        for (const json& entry : value) points.push_back(vec3(entry));
        return points;
      }
    }
    expect(false);
    return false;
  }

  template <class T, class Expect, class Check, class Get>
  static std::vector<T> ReadList(const json& value, Expect& expect, Check check, Get get) {
    expect(value.is_array());
    std::vector<T> items;
    for (const json& entry : value) {
      expect(check(entry));
      items.push_back(get(entry));
    }
    return items;
  }

  template <class Expect>
  static Color ReadColor(const json& value, Expect& expect) {
    if (value.is_string()) {
      const std::string text = value.get<std::string>();
      expect((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
             text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos);
      auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
      return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    expect(value.is_array() && (value.size() == 3 || value.size() == 4));
    for (const json& channel : value) expect(channel.is_number());
    return Color{CheckedFloat(value[0]), CheckedFloat(value[1]), CheckedFloat(value[2]),
                 value.size() == 4 ? CheckedFloat(value[3]) : 1.0f};
  }

  int FindPath(const std::string& path, int object, const ComponentDef& component,
               const FieldInfo& field) const {
    auto it = paths_.find(path);
    if (it == paths_.end()) {
      FailField(object, component, field.name,
                fmt::format("no object \"{}\" in this file (paths start at a root; templates "
                            "with '@')",
                            path));
    }
    if (it->second.count > 1) {
      FailField(object, component, field.name,
                fmt::format("\"{}\" names more than one object", path));
    }
    return it->second.index;
  }

  FieldValue Reference(const json& value, const FieldInfo& field, int object,
                       const ComponentDef& component, const TypeInfo* needed) const {
    if (value.is_null()) return ObjectRef{};
    if (!value.is_string()) {
      FailField(object, component, field.name,
                fmt::format("expected {}, got {}", FieldKindName(field.kind), Describe(value)));
    }
    const int target = FindPath(value.get<std::string>(), object, component, field);
    if (needed && !HasComponent(target, *needed)) {
      FailField(object, component, field.name,
                fmt::format("object \"{}\" has no {} component", ObjectPath(target), needed->name));
    }
    return ObjectRef{static_cast<uint64_t>(target) + 1};
  }

  bool HasComponent(int object, const TypeInfo& type) const {
    for (const ComponentDef& c : def_.objects[static_cast<size_t>(object)].components) {
      if (c.type == &type) return true;
    }
    return false;
  }

  FieldValue ReadBinding(const json& value, const FieldInfo& field, int object,
                         const ComponentDef& component) const {
    auto fail = [&](const std::string& what) { FailField(object, component, field.name, what); };
    if (!value.is_object() || !value.contains("target") || !value.contains("call") ||
        !value["call"].is_string()) {
      fail(fmt::format("expected {}, got {}", FieldKindName(field.kind), Describe(value)));
    }
    for (const auto& [key, v] : value.items()) {
      if (key != "target" && key != "call" && key != "arg") fail("unknown key \"" + key + "\"");
    }
    OperationBinding binding;
    const std::string call = value["call"].get<std::string>();
    const size_t dot = call.find('.');
    if (dot == std::string::npos) fail("\"call\" must read Type.Operation, got \"" + call + "\"");
    binding.type = call.substr(0, dot);
    binding.operation = call.substr(dot + 1);
    const TypeInfo* type = types_.Find(binding.type);
    if (!type) fail("unknown component type \"" + binding.type + "\"");
    const OperationInfo* op = type->FindOperation(binding.operation);
    if (!op) fail(fmt::format("{} has no operation \"{}\"", binding.type, binding.operation));
    binding.target =
        std::get<ObjectRef>(Reference(value["target"], field, object, component, type));
    if (binding.target.empty()) fail("a binding needs a target object");
    if (value.contains("arg")) {
      const json& arg = value["arg"];
      binding.has_argument = true;
      binding.argument = arg.is_string() ? arg.get<std::string>() : arg.dump();
    }
    CheckArgument(*op, binding, fail);
    return binding;
  }

  template <class Fail>
  static void CheckArgument(const OperationInfo& op, const OperationBinding& binding, Fail& fail) {
    if (op.arg == ArgKind::None) {
      if (binding.has_argument) fail(binding.operation + " takes no argument");
      return;
    }
    if (!binding.has_argument) fail(binding.operation + " needs an argument");
    try {
      if (op.arg == ArgKind::Int) ParseIntArgument(binding.argument);
      if (op.arg == ArgKind::Float) ParseFloatArgument(binding.argument);
    } catch (const std::invalid_argument& e) {
      fail(e.what());
    }
  }

  const TypeRegistry& types_;
  SceneDef def_;
  std::vector<std::string> paths_by_index_;
  // Every object's path: the last object given it, and how many were (a reference to a path
  // two objects share is refused). Hashed: a city has thousands of long paths.
  struct PathEntry {
    int index = -1;
    int count = 0;
  };
  std::unordered_map<std::string, PathEntry> paths_;
  std::vector<const json*> raw_components_;
};

}  // namespace

std::variant<SceneDef, std::string> ParseScene(const std::string& text, const std::string& file,
                                               const TypeRegistry& types) {
  return ReadJsonDocument<SceneError>(text, file, [&](const json& root) {
    Parser parser(types, file);
    return parser.ParseAll(root);
  });
}

std::variant<SceneDef, std::string> LoadSceneFile(const std::filesystem::path& file,
                                                  const TypeRegistry& types) {
  std::string text;
  if (auto fault = ReadTextFile(file, text)) return *fault;
  return ParseScene(text, file.string(), types);
}

namespace {

ObjectRef Built(ObjectRef ref, const std::vector<GameObject*>& built) {
  return ref.empty() ? ref : built[ref.id - 1]->ref();
}

FieldValue BuiltValue(FieldValue value, const std::vector<GameObject*>& built) {
  if (auto* ref = std::get_if<ObjectRef>(&value)) *ref = Built(*ref, built);
  if (auto* binding = std::get_if<OperationBinding>(&value)) {
    binding->target = Built(binding->target, built);
  }
  if (auto* list = std::get_if<std::vector<ObjectRef>>(&value)) {
    for (ObjectRef& ref : *list) ref = Built(ref, built);
  }
  return value;
}

}  // namespace

std::vector<GameObject*> BuildScene(World& world, const SceneDef& scene) {
  World::BuildScope scope(world);
  std::vector<GameObject*> built;
  std::vector<GameObject*> roots;
  for (const ObjectDef& def : scene.objects) {
    GameObject* parent = def.parent < 0 ? nullptr : built[static_cast<size_t>(def.parent)];
    GameObject& object = world.CreateObject(def.name, parent);
    object.set_tag(def.tag);
    object.set_layer(def.layer);
    object.SetActive(def.active);
    object.transform().localPosition = def.position;
    object.transform().localRotation = def.rotation;
    object.transform().localScale = def.scale;
    if (def.is_template) world.MarkTemplate(object);
    built.push_back(&object);
    if (!parent) roots.push_back(&object);
  }
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    for (const ComponentDef& def : scene.objects[i].components) {
      Component& attached = built[i]->AddComponent(def.type->create());
      attached.SetEnabled(def.enabled);
      for (const auto& [name, value] : def.values) {
        def.type->FindField(name)->set(attached, BuiltValue(value, built));
      }
    }
  }
  return roots;
}

}  // namespace engine
