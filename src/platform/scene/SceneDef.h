#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/FieldValue.h"

namespace engine {

struct TypeInfo;

// A parsed, validated scene file: plain data, ready to be built into a world. Object references
// inside field values hold (index in `objects` + 1) until the scene is built.
struct ComponentDef {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::map<std::string, FieldValue> values;  // authored fields given by the file
};

struct ObjectDef {
  std::string name;
  std::string tag = "Untagged";
  std::string layer = "Default";
  bool active = true;
  bool is_template = false;  // a root of the file's "templates" list
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  int parent = -1;  // index in SceneDef::objects
  std::vector<ComponentDef> components;
};

struct SceneDef {
  std::string file;                // for messages
  std::vector<ObjectDef> objects;  // parents before their children
};

}  // namespace engine
