#pragma once

#include <filesystem>
#include <string>
#include <variant>

#include "platform/animation/AnimationClip.h"

namespace engine {

class TypeRegistry;

// Reads a clip file (JSON):
//   {"default": "Menu Off",
//    "parameters": {"isOpen": {"initial": false, "onTrue": "open", "onFalse": "close"}},
//    "states": {"Menu On": {"loop": false, "length": 0.4, "tracks": [
//      {"path": "Panel", "property": "position",
//       "keys": [{"time": 0, "value": [0, -600, 0]}, {"time": 0.4, "value": [0, 0, 0]}]}]}}}
// A property is "position", "rotation" (Euler degrees), "scale" (3 numbers or one), "active"
// (true/false) or "Type.field" for a registered bool, float, vec2, vec3 or colour field. On a fault
// the answer is one message naming the file, the state, the track and the key, and what was
// expected there.
std::variant<AnimationClip, std::string> ParseClip(const std::string& text, const std::string& file,
                                                   const TypeRegistry& types);
// Reads `content_dir / file`; messages name `file` as authored.
std::variant<AnimationClip, std::string> LoadClipFile(const std::filesystem::path& content_dir,
                                                      const std::string& file,
                                                      const TypeRegistry& types);

}  // namespace engine
