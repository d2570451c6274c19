/*
 * Turns the JSON text of a clip file into an AnimationClip, or into a message that says where the
 * file is wrong. LoadClipFile reads the text and ParseClip hands it to a Parser made for that one
 * document. The Parser descends from states to tracks to keys, passing down a `where` text that
 * grows on the way, and the first fault throws a ClipError that abandons the whole clip. States
 * must be read before the default and the parameters, whose state names are looked up among them.
 */
#include "platform/animation/ClipParser.h"

#include <fmt/format.h>

#include <fstream>
#include <glm/vec3.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "platform/file/JsonDocument.h"
#include "platform/file/TextFile.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

struct ClipError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string Describe(const json& value) { return JsonGlimpse(value); }

std::string Join(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

bool IsNumbers(const json& value, size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  for (const json& entry : value) {
    if (!entry.is_number()) return false;
  }
  return true;
}

// Must stay in step with ReadValue, which decides what is accepted; this only words it for the
// message.
const char* Expected(TrackValue kind, TrackProperty target) {
  switch (kind) {
    case TrackValue::Bool:
      return "true or false";
    case TrackValue::Float:
      return "a number";
    case TrackValue::Vec2:
      return "an array of 2 numbers";
    case TrackValue::Vec3:
      return target == TrackProperty::Scale ? "an array of 3 numbers or one number"
                                            : "an array of 3 numbers";
    case TrackValue::Color:
      return "a colour (\"#rrggbb\", \"#rrggbbaa\" or an array of 3 or 4 numbers)";
  }
  return "a value";
}

std::optional<glm::vec4> HexColor(const std::string& text) {
  // Checking length and digits first keeps each substr in range and keeps stoi from throwing or
  // from accepting a sign or a space.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
      text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
    return std::nullopt;
  }
  // "#ff8000" gives 255/255, 128/255 and 0, about (1, 0.5, 0), with alpha 1 as there is no fourth
  // pair.
  auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
  return glm::vec4(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
}

// The value of a key, or nullopt when it does not fit the track.
std::optional<glm::vec4> ReadValue(const json& v, TrackValue kind, TrackProperty target) {
  auto at = [&](size_t i) { return v[i].get<float>(); };
  switch (kind) {
    case TrackValue::Bool:
      if (v.is_boolean()) return glm::vec4(v.get<bool>() ? 1.0f : 0.0f, 0, 0, 0);
      break;
    case TrackValue::Float:
      if (v.is_number()) return glm::vec4(v.get<float>(), 0, 0, 0);
      break;
    case TrackValue::Vec2:
      if (IsNumbers(v, 2)) return glm::vec4(at(0), at(1), 0, 0);
      break;
    case TrackValue::Vec3:
      // One number scales evenly: 2 becomes (2, 2, 2, 0). A position or rotation given as 2 goes
      // on to the array test and fails.
      if (target == TrackProperty::Scale && v.is_number())
        return glm::vec4(glm::vec3(v.get<float>()), 0);
      if (IsNumbers(v, 3)) return glm::vec4(at(0), at(1), at(2), 0);
      break;
    case TrackValue::Color:
      // A string in the wrong form yields nullopt from HexColor. Array channels are stored as
      // written, with no division by 255, so [1, 0.5, 0] becomes (1, 0.5, 0, 1).
      if (v.is_string()) return HexColor(v.get<std::string>());
      if (IsNumbers(v, 3)) return glm::vec4(at(0), at(1), at(2), 1.0f);
      if (IsNumbers(v, 4)) return glm::vec4(at(0), at(1), at(2), at(3));
      break;
  }
  return std::nullopt;
}

// Holds the clip under construction, which the helpers consult as they go: its file name for
// messages, its states for name checks. Good for one Parse, which moves the clip out at the end.
class Parser {
 public:
  Parser(const TypeRegistry& types, std::string file) : types_(types) { clip_.file = file; }

  AnimationClip Parse(const json& root) {
    if (!root.is_object()) Fail("", "expected a JSON object at the top");
    CheckKeys(root, {"default", "parameters", "states"}, "");
    // operator[] on a const json requires the key to exist, so contains is asked first, here and
    // for the keys read further down.
    if (!root.contains("states") || !root["states"].is_object() || root["states"].empty()) {
      Fail("", "\"states\": expected an object of one or more named states");
    }
    // items() goes through the keys in sorted order, so of faults in "open" and "close" the one in
    // "close" is reported, wherever it stands in the file.
    for (const auto& [name, state] : root["states"].items()) {
      clip_.states[name] = ReadState(name, state);
    }
    if (root.contains("default")) {
      clip_.default_state = ReadStateName(root["default"], "\"default\"");
    }
    if (root.contains("parameters")) ReadParameters(root["parameters"]);
    return std::move(clip_);
  }

 private:
  // Builds "file: where: what", or "file: what" for a fault at the top. Being [[noreturn]], it
  // lets callers carry on below a test as if it had passed, and lets FieldValueKind end its
  // default case without a value.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ClipError(fmt::format("{}: {}{}", clip_.file, where.empty() ? "" : where + ": ", what));
  }

  void CheckKeys(const json& object, const std::set<std::string>& known,
                 const std::string& where) const {
    for (const auto& [key, value] : object.items()) {
      if (!known.contains(key)) {
        Fail(where, fmt::format("unknown key \"{}\" (expected {})", key, Join(known)));
      }
    }
  }

  AnimationState ReadState(const std::string& name, const json& value) {
    const std::string where = fmt::format("state \"{}\"", name);
    if (!value.is_object()) Fail(where, "expected an object, got " + Describe(value));
    CheckKeys(value, {"length", "loop", "tracks"}, where);
    AnimationState state;
    state.name = name;
    if (value.contains("loop")) {
      if (!value["loop"].is_boolean()) Fail(where, "\"loop\": expected true or false");
      state.loop = value["loop"].get<bool>();
    }
    if (value.contains("tracks")) {
      const json& tracks = value["tracks"];
      if (!tracks.is_array()) Fail(where, "\"tracks\": expected an array");
      for (size_t i = 0; i < tracks.size(); ++i) {
        state.tracks.push_back(ReadTrack(tracks[i], fmt::format("{}, track {}", where, i + 1)));
        // The last key is the track's latest because times rise strictly, and it exists because
        // ReadTrack refuses an empty key list. Tracks ending at 0.5 and 1.2 give a length of 1.2.
        state.length = std::max(state.length, state.tracks.back().keys.back().time);
      }
    }
    // An authored length replaces the computed one, even with a shorter one: keys up to 2 with a
    // "length" of 1.5 give 1.5. It is read after the tracks, which would otherwise raise it again.
    if (value.contains("length")) {
      const json& length = value["length"];
      if (!length.is_number() || length.get<float>() < 0) {
        Fail(where, "\"length\": expected a number of seconds, 0 or more, got " + Describe(length));
      }
      state.length = length.get<float>();
    }
    // Tested on the final length, so a loop with a single key at 0 and no "length" is refused:
    // there would be nothing to wrap at.
    if (state.loop && state.length <= 0) Fail(where, "a looping state needs a length above 0");
    return state;
  }

  // `where` is taken by value because it is extended with the path and property, giving for
  // example: state "open", track 1 ("Panel" position), key 2. Tracks and keys are counted from 1
  // in messages.
  AnimationTrack ReadTrack(const json& value, std::string where) {
    if (!value.is_object()) Fail(where, "expected an object, got " + Describe(value));
    CheckKeys(value, {"path", "property", "keys"}, where);
    AnimationTrack track;
    if (value.contains("path")) {
      if (!value["path"].is_string()) Fail(where, "\"path\": expected a string");
      track.path = value["path"].get<std::string>();
    }
    if (!value.contains("property") || !value["property"].is_string()) {
      Fail(where,
           "\"property\": expected \"position\", \"rotation\", \"scale\", \"active\" or "
           "\"Type.field\"");
    }
    track.property = value["property"].get<std::string>();
    where += fmt::format(" (\"{}\" {})", track.path, track.property);
    // Has to precede the keys: it sets `target` and `value`, by which ReadKey decides what a key's
    // value may be.
    ReadProperty(track, where);
    if (!value.contains("keys") || !value["keys"].is_array() || value["keys"].empty()) {
      Fail(where, "\"keys\": expected an array of one or more {\"time\", \"value\"} keys");
    }
    const json& keys = value["keys"];
    for (size_t k = 0; k < keys.size(); ++k) {
      track.keys.push_back(ReadKey(keys[k], track, fmt::format("{}, key {}", where, k + 1)));
    }
    return track;
  }

  void ReadProperty(AnimationTrack& track, const std::string& where) const {
    static const std::map<std::string, std::pair<TrackProperty, TrackValue>> kBuiltIn = {
        {"position", {TrackProperty::Position, TrackValue::Vec3}},
        {"rotation", {TrackProperty::Rotation, TrackValue::Vec3}},
        {"scale", {TrackProperty::Scale, TrackValue::Vec3}},
        {"active", {TrackProperty::Active, TrackValue::Bool}}};
    if (auto it = kBuiltIn.find(track.property); it != kBuiltIn.end()) {
      std::tie(track.target, track.value) = it->second;
      return;
    }
    const size_t dot = track.property.find('.');
    if (dot == std::string::npos) {
      Fail(where, "unknown property; expected position, rotation, scale, active or Type.field");
    }
    // The split is at the first dot: "CanvasGroup.alpha" gives component "CanvasGroup" and field
    // "alpha"; further dots would stay in the field name.
    track.target = TrackProperty::Field;
    track.component = track.property.substr(0, dot);
    track.field = track.property.substr(dot + 1);
    track.value = FieldValueKind(track, where);
  }

  // Asks the registry while parsing, so the component types a clip drives must be registered
  // before the clip is read.
  TrackValue FieldValueKind(const AnimationTrack& track, const std::string& where) const {
    const TypeInfo* type = types_.Find(track.component);
    if (!type) Fail(where, fmt::format("no component type \"{}\"", track.component));
    const FieldInfo* field = type->FindField(track.field);
    if (!field) Fail(where, fmt::format("{} has no field \"{}\"", track.component, track.field));
    switch (field->kind) {
      case FieldKind::Bool:
        return TrackValue::Bool;
      case FieldKind::Float:
        return TrackValue::Float;
      case FieldKind::Vec2:
        return TrackValue::Vec2;
      case FieldKind::Vec3:
        return TrackValue::Vec3;
      case FieldKind::Color:
        return TrackValue::Color;
      default:
        Fail(where, fmt::format("{} is {}; a track drives bool, float, vec2, vec3 or colour "
                                "fields",
                                track.property, FieldKindName(field->kind)));
    }
  }

  Keyframe ReadKey(const json& value, const AnimationTrack& track, const std::string& where) const {
    if (!value.is_object() || !value.contains("time") || !value.contains("value")) {
      Fail(where, "expected {\"time\": seconds, \"value\": ...}, got " + Describe(value));
    }
    CheckKeys(value, {"time", "value"}, where);
    const json& time = value["time"];
    if (!time.is_number() || time.get<float>() < 0) {
      Fail(where, "\"time\": expected a number of seconds, 0 or more, got " + Describe(time));
    }
    Keyframe key;
    key.time = time.get<float>();
    // The key being read is not in track.keys yet, so back() is the previous one. Times 0, 0.5,
    // 0.5 fail at the third key; the first key may start later than 0.
    if (!track.keys.empty() && key.time <= track.keys.back().time) {
      Fail(where, fmt::format("\"time\": {} is not after the previous key's {}", key.time,
                              track.keys.back().time));
    }
    const std::optional<glm::vec4> read = ReadValue(value["value"], track.value, track.target);
    if (!read) {
      Fail(where, fmt::format("\"value\": expected {}, got {}", Expected(track.value, track.target),
                              Describe(value["value"])));
    }
    key.value = *read;
    return key;
  }

  std::string ReadStateName(const json& value, const std::string& where) const {
    if (!value.is_string()) Fail(where, "expected a state name, got " + Describe(value));
    const std::string name = value.get<std::string>();
    if (!clip_.states.contains(name)) {
      std::set<std::string> names;
      for (const auto& [known, state] : clip_.states) names.insert(known);
      Fail(where, fmt::format("no state \"{}\" (states: {})", name, Join(names)));
    }
    return name;
  }

  void ReadParameters(const json& value) {
    if (!value.is_object()) Fail("\"parameters\"", "expected an object of named bools");
    for (const auto& [name, raw] : value.items()) {
      const std::string where = fmt::format("parameter \"{}\"", name);
      if (!raw.is_object()) {
        Fail(where, "expected {\"initial\": bool, \"onTrue\": state, \"onFalse\": state}");
      }
      CheckKeys(raw, {"initial", "onTrue", "onFalse"}, where);
      BoolParameter parameter;
      if (raw.contains("initial")) {
        if (!raw["initial"].is_boolean()) Fail(where, "\"initial\": expected true or false");
        parameter.initial = raw["initial"].get<bool>();
      }
      // A missing key leaves the name empty; one that is given has to name a state of this clip.
      if (raw.contains("onTrue"))
        parameter.on_true = ReadStateName(raw["onTrue"], where + " onTrue");
      if (raw.contains("onFalse")) {
        parameter.on_false = ReadStateName(raw["onFalse"], where + " onFalse");
      }
      clip_.parameters[name] = parameter;
    }
  }

  const TypeRegistry& types_;
  AnimationClip clip_;
};

}  // namespace

std::variant<AnimationClip, std::string> ParseClip(const std::string& text, const std::string& file,
                                                   const TypeRegistry& types) {
  // The Parser is made inside the callback, so each document starts with an empty clip.
  return ReadJsonDocument<ClipError>(
      text, file, [&](const json& root) { return Parser(types, file).Parse(root); });
}

std::variant<AnimationClip, std::string> LoadClipFile(const std::filesystem::path& content_dir,
                                                      const std::string& file,
                                                      const TypeRegistry& types) {
  std::string text;
  // A read fault is returned as the string alternative and nothing is parsed. ParseClip gets
  // `file` as authored, not the joined path, so that is the name the Parser's messages show.
  if (auto fault = ReadTextFile(content_dir / file, text, file)) return *fault;
  return ParseClip(text, file, types);
}

}  // namespace engine
