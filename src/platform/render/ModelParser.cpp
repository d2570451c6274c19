/*
 * Turns the JSON text of a model into a Model, or into one message about the first fault found.
 * ParseModel guards and parses the text, then ReadModel walks the parts and hands each to
 * ReadPart, which uses the vector and colour readers. They all report through Fail, whose
 * exception is caught in ParseModel, so no half-read model gets out. Keys the readers do not ask
 * for are ignored.
 */
#include "platform/render/ModelParser.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/file/JsonLimits.h"

namespace engine {
namespace {

using nlohmann::json;

// A fault at a key of the file; the message says what was expected there.
struct ModelFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Metres and degrees: far beyond any model part.
constexpr double kMaxMagnitude = 1e6;

// Never returns, so the code after a failed check may rely on that check having held.
[[noreturn]] void Fail(const std::string& key, const std::string& expected, const json& got) {
  throw ModelFault(fmt::format("{}: expected {}, got {}", key, expected, JsonGlimpse(got)));
}

// An absent key gives the fallback, but an explicit null is a fault because it is not an array.
// `where` is the path so far with its trailing dot, so "parts[2]." and "size" are reported as
// "parts[2].size".
glm::vec3 ReadVec3(const json& part, const std::string& key, const std::string& where,
                   glm::vec3 fallback) {
  if (!part.contains(key)) return fallback;
  const json& value = part[key];
  if (!value.is_array() || value.size() != 3) Fail(where + key, "an array of 3 numbers", value);
  for (const json& n : value) {
    if (!n.is_number()) Fail(where + key, "an array of 3 numbers", value);
    // A float turns anything larger into infinity, and the mesh maths into NaNs.
    if (!(std::fabs(n.get<double>()) <= kMaxMagnitude)) {
      // The negated comparison sends a NaN here too, which a plain "greater than" test would let
      // through.
      Fail(where + key, fmt::format("3 numbers of at most {:g} either way", kMaxMagnitude), value);
    }
  }
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// "#f2c21a" splits into f2, c2 and 1a, that is 242, 194 and 26, giving about 0.949, 0.761 and
// 0.102. Alpha stays 1.
glm::vec4 ParseHexColor(const std::string& text, const std::string& key, const json& value) {
  const std::string expected = "a colour \"#rrggbb\"";
  if (text.size() != 7 || text[0] != '#') Fail(key, expected, value);
  glm::vec4 color(1.0f);
  for (int channel = 0; channel < 3; ++channel) {
    const std::string digits = text.substr(1 + 2 * channel, 2);
    // std::stoi would accept a sign or a leading space, stop quietly at a bad second digit, or
    // throw a type that ParseModel does not catch.
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      Fail(key, expected, value);
    }
    color[channel] = static_cast<float>(std::stoi(digits, nullptr, 16)) / 255.0f;
  }
  return color;
}

glm::vec4 ReadColor(const json& part, const std::string& where) {
  const std::string key = where + "color";
  if (!part.contains("color")) return glm::vec4(1.0f);
  const json& value = part["color"];
  if (value.is_string()) return ParseHexColor(value.get<std::string>(), key, value);
  const std::string expected = "\"#rrggbb\" or [r, g, b(, a)] with channels 0..1";
  if (!value.is_array() || value.size() < 3 || value.size() > 4) Fail(key, expected, value);
  // Starting from ones leaves alpha at 1 when the array has just three channels.
  glm::vec4 color(1.0f);
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number() || value[i].get<float>() < 0 || value[i].get<float>() > 1) {
      Fail(key, expected, value);
    }
    color[static_cast<int>(i)] = value[i].get<float>();
  }
  return color;
}

ModelPart ReadPart(const json& value, const std::string& where) {
  // Drops the trailing dot, so the fault names the part itself: "parts[2]." becomes "parts[2]".
  if (!value.is_object()) Fail(where.substr(0, where.size() - 1), "an object", value);
  ModelPart part;
  if (value.contains("name")) {
    if (!value["name"].is_string()) Fail(where + "name", "a string", value["name"]);
    part.name = value["name"].get<std::string>();
  }
  // A default json is null, which stands as the "got" value for a key that is absent.
  if (!value.contains("shape")) Fail(where + "shape", "a shape", json());
  const json& shape = value["shape"];
  const auto parsed =
      shape.is_string() ? PrimitiveFromName(shape.get<std::string>()) : std::nullopt;
  if (!parsed) Fail(where + "shape", std::string("one of ") + PrimitiveNames(), shape);
  part.shape = *parsed;
  // The part's own defaults serve as fallbacks: no offset, no rotation, and a size of 1 each way.
  part.position = ReadVec3(value, "position", where, part.position);
  part.rotation = ReadVec3(value, "rotation", where, part.rotation);
  part.size = ReadVec3(value, "size", where, part.size);
  if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0) {
    // Indexing "size" on a const json needs the key to exist. It does here, because the default
    // size is positive and only a size from the file can fail. The test sees floats, so a 1e-60
    // that narrowed to 0 fails as well.
    Fail(where + "size", "3 sizes above 0", value["size"]);
  }
  part.color = ReadColor(value, where);
  return part;
}

Model ReadModel(const json& root, const std::string& source) {
  if (!root.is_object()) Fail("model", "an object with \"parts\"", root);
  Model model;
  // The source names the model unless the file gives a name of its own.
  model.name = source;
  if (root.contains("name")) {
    if (!root["name"].is_string()) Fail("name", "a string", root["name"]);
    model.name = root["name"].get<std::string>();
  }
  if (!root.contains("parts")) Fail("parts", "a list of parts", json());
  const json& parts = root["parts"];
  if (!parts.is_array() || parts.empty()) Fail("parts", "a non-empty list of parts", parts);
  for (size_t i = 0; i < parts.size(); ++i) {
    model.parts.push_back(ReadPart(parts[i], fmt::format("parts[{}].", i)));
  }
  return model;
}

}  // namespace

std::variant<Model, std::string> ParseModel(const std::string& text, const std::string& source) {
  if (auto deep = JsonTooDeep(text)) return fmt::format("{}: {}", source, *deep);
  // With exceptions switched off, bad syntax comes back as a discarded value instead of a throw.
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded()) return fmt::format("{}: not valid JSON", source);
  try {
    return ReadModel(root, source);
  } catch (const ModelFault& fault) {
    return fmt::format("{}: {}", source, fault.what());
  }
}

}  // namespace engine
