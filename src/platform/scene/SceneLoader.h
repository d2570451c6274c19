#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/SceneDef.h"

namespace engine {

class GameObject;
class TypeRegistry;
class World;

// Reads a scene file and checks it against the registered component types. On a fault the
// answer is one message naming the file, the object path, the component and the field, and what
// was expected there.
std::variant<SceneDef, std::string> LoadSceneFile(const std::filesystem::path& file,
                                                  const TypeRegistry& types);
std::variant<SceneDef, std::string> ParseScene(const std::string& text, const std::string& file,
                                               const TypeRegistry& types);

// Builds a validated scene into the world without waking it; returns its roots (templates
// included, marked as such).
std::vector<GameObject*> BuildScene(World& world, const SceneDef& scene);

}  // namespace engine
