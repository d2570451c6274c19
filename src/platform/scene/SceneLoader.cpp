/*
 * Turns the JSON text of a scene into plain data, then turns that data into live objects in a
 * world. The text is parsed in place into a document, and a parser walks it in passes: objects and
 * their paths, then component types, then field values, so that a reference may point forward to
 * an object later in the file. A malformed file comes back as a message, while a number that is
 * merely out of range is logged and leaves its default. Until the build, references are indices
 * into the object list; building creates the objects first and then swaps those indices for real
 * ids.
 */
#include "platform/scene/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "platform/compat/FromChars.h"
#include "platform/file/TextFile.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

// RapidJSON checks a value's type with an assertion. The reader tests every type before it reads
// a value, so a failed one is a fault of this file's: it comes back as a message, never an abort.
struct JsonMisuse : std::logic_error {
  using std::logic_error::logic_error;
};

}  // namespace
}  // namespace engine

// This must be defined ahead of the RapidJSON headers, which supply their own assertion when none
// exists. A throw expression has type void, so both arms of the conditional agree.
#define RAPIDJSON_ASSERT(x) ((x) ? (void)0 : throw ::engine::JsonMisuse("JSON value misread: " #x))
// Scene files are indented: skip whitespace sixteen bytes at a time where the CPU can.
#if defined(__SSE4_2__)
#define RAPIDJSON_SSE42
#elif defined(__SSE2__)
#define RAPIDJSON_SSE2
#elif defined(__ARM_NEON)
#define RAPIDJSON_NEON
#endif
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace engine {
namespace {

// A scene is read with RapidJSON rather than the JSON library the rest of the game uses: a city
// holds thousands of objects, and its document is built several times faster.
using Json = rapidjson::Value;

// Refuses the whole file; ParseScene catches it and returns its text. It is no relation of
// OutOfRange beyond their common base, so a handler for one lets the other through.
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

// The reader's SIMD loads are sixteen bytes, aligned.
constexpr size_t kSimdSlack = 16;

// Read in place (strings are not copied out), numbers handed over as their text (NumbersFromText
// reads them), no recursion however deep the nesting, and strings checked to be UTF-8.
constexpr unsigned kParseFlags =
    rapidjson::kParseInsituFlag | rapidjson::kParseNumbersAsStringsFlag |
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// Whether no byte has its top bit set, looked at eight at a time.
bool Ascii(const std::string& text) {
  // The bytes are OR-ed together, so one top bit anywhere survives to the final mask. A text of 11
  // bytes takes one eight-byte word and three single bytes. The memcpy allows a load from an
  // unaligned address.
  uint64_t bits = 0;
  size_t at = 0;
  for (; at + sizeof(bits) <= text.size(); at += sizeof(bits)) {
    uint64_t word;
    std::memcpy(&word, text.data() + at, sizeof(word));
    bits |= word;
  }
  for (; at < text.size(); ++at) bits |= static_cast<unsigned char>(text[at]);
  return (bits & 0x8080808080808080ull) == 0;
}

// The length is passed along so that a string with an escaped NUL inside is not cut short.
std::string Text(const Json& value) { return {value.GetString(), value.GetStringLength()}; }

// Both tests are needed: a value above the signed 64-bit maximum is only a Uint64. A number
// written 5.0 or 1e3 was stored as a double and is not whole here.
bool IsWholeNumber(const Json& value) { return value.IsInt64() || value.IsUint64(); }

// Returns a pointer into the document, or nullptr when the key is absent. With a repeated key the
// first one is found. The value must be an object, or the assertion throws.
const Json* Member(const Json& object, const char* key) {
  const auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// Writes compact JSON, so a string shows its quotes and escapes and cannot be mistaken for a
// number in a message.
std::string Dump(const Json& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

// Nesting below which a value is printed in full; printing recurses once per level.
bool Shallow(const Json& value, int levels = 4) {
  if (!value.IsObject() && !value.IsArray()) return true;
  // Four arrays nested around a number pass; a fifth is met with levels at 0 and fails. The check
  // itself therefore stays shallow on any input.
  if (levels == 0) return false;
  if (value.IsArray()) {
    return std::all_of(value.Begin(), value.End(),
                       [levels](const Json& item) { return Shallow(item, levels - 1); });
  }
  return std::all_of(value.MemberBegin(), value.MemberEnd(),
                     [levels](const auto& member) { return Shallow(member.value, levels - 1); });
}

std::string Describe(const Json& value) {
  if (!Shallow(value)) return value.IsArray() ? "a deeply nested array" : "a deeply nested object";
  std::string text = Dump(value);
  // The limit counts bytes: 57 of them and three dots make 60 again.
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

float CheckedFloat(const Json& value) {
  const double number = value.GetDouble();
  // Written as a negated comparison so that a NaN, which compares false, is refused as well.
  // Exactly 1e9 passes and 2e9 does not.
  if (!(std::fabs(number) <= kMaxMagnitude)) {
    throw OutOfRange(
        fmt::format("{} is out of range (at most {:g} either way)", Dump(value), kMaxMagnitude));
  }
  return static_cast<float>(number);
}

int CheckedInt(const Json& value) {
  // IsInt holds for the 32-bit range: 2147483647 is returned, 2147483648 throws and the caller
  // falls back to the default.
  if (!value.IsInt())
    throw OutOfRange(fmt::format("{} is out of range for a whole number field", Dump(value)));
  return value.GetInt();
}

// Forwards the parse events to a document, reading each number from its text: whole numbers as
// 64-bit integers while they fit, everything else as the nearest double. A number too large for
// a double refuses the file.
struct NumbersFromText {
  // The document being filled. A handler method that returns false makes the reader stop with a
  // termination error, which is how an oversized number ends the parse.
  rapidjson::Document& to;
  bool Null() { return to.Null(); }
  bool Bool(bool b) { return to.Bool(b); }
  // Numbers arrive as text (RawNumber); the reader still names these.
  bool Int(int i) { return to.Int64(i); }
  bool Uint(unsigned u) { return to.Uint64(u); }
  bool Int64(int64_t i) { return to.Int64(i); }
  bool Uint64(uint64_t u) { return to.Uint64(u); }
  bool Double(double d) { return std::isfinite(d) && to.Double(d); }
  bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
    const char* end = s + n;
    // The reader has already checked the number's grammar, so the lack of a point and an exponent
    // is enough to call it whole.
    const bool whole =
        std::find_if(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end;
    // Negative numbers are tried as signed and the rest as unsigned, which covers the range from
    // -2^63 to 2^64-1. One past either end fails from_chars and falls through to the double below:
    // 18446744073709551616 is stored as about 1.8e19.
    if (whole && *s == '-') {
      int64_t i = 0;
      if (std::from_chars(s, end, i).ec == std::errc()) return to.Int64(i);
    } else if (whole) {
      uint64_t u = 0;
      if (std::from_chars(s, end, u).ec == std::errc()) return to.Uint64(u);
    }
    double d = 0.0;
    const auto read = FromChars(s, end, d);
    if (read.ec == std::errc::result_out_of_range) {
      // The same error code stands for both directions, so strtod decides: 1e-400 becomes zero and
      // is kept, 1e400 becomes infinity and is refused below. The copy supplies the terminating
      // NUL that strtod needs.
      d = std::strtod(std::string(s, end).c_str(), nullptr);  // too small is zero; too large is not
    }
    return std::isfinite(d) && to.Double(d);
  }
  bool String(const char* s, rapidjson::SizeType n, bool copy) { return to.String(s, n, copy); }
  bool StartObject() { return to.StartObject(); }
  bool Key(const char* s, rapidjson::SizeType n, bool copy) { return to.Key(s, n, copy); }
  bool EndObject(rapidjson::SizeType n) { return to.EndObject(n); }
  bool StartArray() { return to.StartArray(); }
  bool EndArray(rapidjson::SizeType n) { return to.EndArray(n); }
};

// "line L, column C" of a byte offset into `text`, for a parse error a designer can find.
std::string Where(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  const auto line = std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n') + 1;
  // The search starts one byte before the offset, so an error on a newline itself is counted in
  // the line it ends. Offset 0 has nothing before it and is forced to column 1 below.
  const size_t line_start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
  const size_t column =
      line_start == std::string::npos || offset == 0 ? offset + 1 : offset - line_start;
  return fmt::format("line {}, column {}", line, column);
}

// Reads one document into one SceneDef, which is moved out at the end, so a parser serves a single
// scene. It keeps pointers into the document and a reference to the registry; both must outlive
// it. Errors are thrown from wherever they are found, and no half-read scene is handed back.
class Parser {
 public:
  Parser(const TypeRegistry& types, std::string file) : types_(types) { def_.file = file; }

 private:
  // Either list may be absent, and the scene then has no objects from it. The paths of templates
  // start with '@', so a template root named Lamp is referred to as "@Lamp" and its child Bulb as
  // "@Lamp/Bulb".
  void ReadList(const Json& root, const char* key, bool templates) {
    const Json* list = Member(root, key);
    if (!list) return;
    if (!list->IsArray())
      throw SceneError(fmt::format("{}: \"{}\" must be an array", def_.file, key));
    for (const Json& object : list->GetArray()) {
      ReadObject(object, -1, templates ? "@" : "", templates, 0);
    }
  }

  std::string ObjectPath(int index) const {
    // A negative index stands for no parent. An object's path must be recorded before FailObject
    // is called for it, since the message looks it up here.
    return index < 0 ? "" : paths_by_index_[static_cast<size_t>(index)];
  }

  [[noreturn]] void FailObject(int index, const std::string& what) const {
    throw SceneError(fmt::format("{}: object \"{}\": {}", def_.file, ObjectPath(index), what));
  }

  glm::vec3 ReadVec3(const Json& value, int index, const char* key) const {
    // The size is tested before the elements are indexed: value[2] on a shorter array would trip
    // the assertion instead of giving this message.
    if (!value.IsArray() || value.Size() != 3 || !value[0].IsNumber() || !value[1].IsNumber() ||
        !value[2].IsNumber()) {
      FailObject(index, fmt::format("\"{}\": expected an array of 3 numbers, got {}", key,
                                    Describe(value)));
    }
    // One number out of range throws before the vector is assigned, so the default is kept for all
    // three axes, not for one of them.
    return {CheckedFloat(value[0]), CheckedFloat(value[1]), CheckedFloat(value[2])};
  }

  // Reads a transform value; one out of range is reported and the default kept.
  template <class Read>
  void ReadTransform(const Json* value, int index, const char* key, Read read) const {
    if (!value) return;
    // Only OutOfRange is caught. A value of the wrong shape throws SceneError, which passes
    // through and refuses the file.
    try {
      read(*value);
    } catch (const OutOfRange& e) {
      log::Warn(fmt::format("{}: object \"{}\": \"{}\": {}; using the default", def_.file,
                            ObjectPath(index), key, e.what()));
    }
  }

  // The keys of a scene object, each looked up once: a city has thousands of objects.
  struct ObjectKeys {
    const Json* name = nullptr;
    const Json* tag = nullptr;
    const Json* layer = nullptr;
    const Json* active = nullptr;
    const Json* position = nullptr;
    const Json* rotation = nullptr;
    const Json* scale = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* unknown = nullptr;  // the first key that is none of these

    ObjectKeys() = default;  // not an object: none of its keys
    explicit ObjectKeys(const Json& object) {
      // Pairs each accepted key with the address of its slot, so that one pass over the members
      // fills them. A new key needs an entry here, or it is reported as unknown.
      const std::pair<std::string_view, const Json**> known[] = {
          {"name", &name},         {"tag", &tag},
          {"layer", &layer},       {"active", &active},
          {"position", &position}, {"rotation", &rotation},
          {"scale", &scale},       {"components", &components},
          {"children", &children}};
      // A later duplicate overwrites the slot, so the last one given counts.
      for (const auto& member : object.GetObject()) {
        const std::string_view given{member.name.GetString(), member.name.GetStringLength()};
        bool found = false;
        for (const auto& [key, slot] : known) {
          if (given == key) {
            *slot = &member.value;
            found = true;
            break;
          }
        }
        if (!found && !unknown) unknown = &member.name;
      }
    }
  };

  // Adds the object and then its children, depth first. The parent is always in the list before
  // its children, which BuildScene relies on when it looks a parent up by index. The object's
  // path, its definition and its raw components are appended to three lists that share one index.
  void ReadObject(const Json& object, int parent, const std::string& prefix, bool is_template,
                  int depth) {
    // An entry that is not an object yields no keys and so fails the name test just below, with
    // the same message as a nameless one.
    const ObjectKeys keys = object.IsObject() ? ObjectKeys(object) : ObjectKeys();
    if (!keys.name || !keys.name->IsString()) {
      const std::string where = parent < 0 ? "the root" : "\"" + ObjectPath(parent) + "\"";
      throw SceneError(
          fmt::format("{}: an object under {} has no \"name\" string", def_.file, where));
    }
    ObjectDef def;
    def.name = Text(*keys.name);
    def.parent = parent;
    // Only the root of a template carries the mark; objects below it learn of it by walking up
    // their parents.
    def.is_template = is_template && parent < 0;
    const std::string path = parent < 0 ? prefix + def.name : ObjectPath(parent) + "/" + def.name;
    // Taken before the object is appended, so it is the position the object is about to have.
    const int index = static_cast<int>(def_.objects.size());
    paths_by_index_.push_back(path);
    PathEntry& entry = paths_[path];
    ++entry.count;
    entry.index = index;
    // Tested after the path is recorded, so that the message can show it. A '/' in a name would
    // make "A/B" read as both one object and a child of A.
    if (def.name.empty() || def.name.find('/') != std::string::npos) {
      FailObject(index, "a name must be non-empty and free of '/'");
    }
    // Roots have depth 0, so depths 0 to 99 are accepted, which makes 100 levels. Throwing here
    // also bounds this function's own recursion.
    if (depth >= kMaxDepth) {
      FailObject(index, fmt::format("nested deeper than {} levels", kMaxDepth));
    }
    if (keys.unknown) FailObject(index, fmt::format("unknown key \"{}\"", Text(*keys.unknown)));
    if (keys.tag) def.tag = ReadString(*keys.tag, index, "tag");
    if (keys.layer) def.layer = ReadString(*keys.layer, index, "layer");
    if (keys.active) {
      if (!keys.active->IsBool()) FailObject(index, "\"active\": expected true or false");
      def.active = keys.active->GetBool();
    }
    ReadTransform(keys.position, index, "position",
                  [&](const Json& v) { def.position = ReadVec3(v, index, "position"); });
    ReadTransform(keys.rotation, index, "rotation", [&](const Json& v) {
      def.rotation = QuatFromEulerDegrees(ReadVec3(v, index, "rotation"));
    });
    ReadTransform(keys.scale, index, "scale", [&](const Json& v) {
      // A single number scales evenly: 2 becomes (2, 2, 2).
      def.scale = v.IsNumber() ? glm::vec3(CheckedFloat(v)) : ReadVec3(v, index, "scale");
    });
    // Appended before the children are read, because their indices follow this one. The local def
    // is moved from and must not be used afterwards.
    def_.objects.push_back(std::move(def));
    // Kept for the later passes, when every object is known. The entry is null for an object
    // without the key, which keeps the list in step with the objects.
    raw_components_.push_back(keys.components);
    if (keys.children) {
      if (!keys.children->IsArray()) FailObject(index, "\"children\": expected an array");
      for (const Json& child : keys.children->GetArray()) {
        ReadObject(child, index, prefix, is_template, depth + 1);
      }
    }
  }

  std::string ReadString(const Json& value, int index, const char* key) const {
    if (!value.IsString()) {
      FailObject(index, fmt::format("\"{}\": expected a string, got {}", key, Describe(value)));
    }
    return Text(value);
  }

  // Records the component types alone. One ComponentDef is appended for each array entry, in
  // order, or the file is refused, so ReadFields can pair entry c with definition c.
  void ReadComponents(size_t index) {
    const Json* list = raw_components_[index];
    if (!list) return;
    const int object = static_cast<int>(index);
    if (!list->IsArray()) FailObject(object, "\"components\": expected an array");
    // Types first: references to this object check them.
    for (const Json& raw : list->GetArray()) {
      const Json* type_name = raw.IsObject() ? Member(raw, "type") : nullptr;
      if (!type_name || !type_name->IsString()) {
        FailObject(object, "a component needs a \"type\" string");
      }
      const std::string name = Text(*type_name);
      const TypeInfo* type = types_.Find(name);
      if (!type) FailObject(object, fmt::format("unknown component type \"{}\"", name));
      // Looks at the components added so far, so the first of a kind passes and the second is
      // refused.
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
      const Json* list = raw_components_[index];
      if (!list) continue;
      // The list is known to be an array here, since ReadComponents has refused anything else.
      for (rapidjson::SizeType c = 0; c < list->Size(); ++c) {
        ReadComponentFields((*list)[c], static_cast<int>(index), def_.objects[index].components[c]);
      }
    }
  }

  SceneDef Take() { return std::move(def_); }

  // The order of the passes matters. ReadList gives every object a path and an index,
  // ReadComponents then gives every object its types, and only then can ReadFields resolve a
  // reference and check that its target has the needed component.
  SceneDef ParseAll(const Json& root) {
    if (!root.IsObject()) throw SceneError(def_.file + ": expected a JSON object at the top");
    // Unknown keys are refused, so a misspelt "object" is an error and not an empty scene.
    for (const auto& member : root.GetObject()) {
      const std::string key = Text(member.name);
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

  // Fills in the values of one component whose type is already set. Keys the type does not offer
  // refuse the file, as do required fields that are missing.
  void ReadComponentFields(const Json& raw, int object, ComponentDef& component) {
    const TypeInfo& type = *component.type;
    std::set<std::string> defaulted;  // given, but out of range: reported, the default stays
    for (const auto& member : raw.GetObject()) {
      const std::string key = Text(member.name);
      const Json& value = member.value;
      // This name and "enabled" are taken before the field lookup, so they never reach the type's
      // own fields.
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.IsBool()) FailField(object, component, key, "expected true or false");
        component.enabled = value.GetBool();
        continue;
      }
      const FieldInfo* field = type.FindField(key);
      // A field that exists but is not authored gets the same answer as one that does not exist.
      if (!field || !field->authored) {
        FailField(object, component, key, "no such field; " + KnownFields(type));
      }
      try {
        // The right side of an assignment is evaluated first, so when Convert throws OutOfRange no
        // empty entry is left under the key. BuildScene would otherwise set that entry on the
        // component.
        component.values[key] = Convert(value, *field, object, component);
      } catch (const OutOfRange& e) {
        defaulted.insert(key);
        log::Warn(
            fmt::format("{}: object \"{}\", component {}, field \"{}\": {}; using the default",
                        def_.file, ObjectPath(object), type.name, key, e.what()));
      }
    }
    for (const FieldInfo& field : type.fields) {
      // A required field that was given but out of range counts as present: it has been warned
      // about, and its default stands.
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

  // Checks the JSON against the field's kind and returns the matching alternative of FieldValue. A
  // wrong type refuses the file through expect or FailField; a number too large leaves as
  // OutOfRange and is dealt with by ReadComponentFields.
  FieldValue Convert(const Json& value, const FieldInfo& field, int object,
                     const ComponentDef& component) {
    // Returns only when the check held, so the code after a call may read the value as the type it
    // asked for.
    auto expect = [&](bool ok) {
      if (!ok) {
        FailField(object, component, field.name,
                  fmt::format("expected {}, got {}", FieldKindName(field.kind), Describe(value)));
      }
    };
    auto vec3 = [&](const Json& v) {
      expect(v.IsArray() && v.Size() == 3 && v[0].IsNumber() && v[1].IsNumber() && v[2].IsNumber());
      return glm::vec3(CheckedFloat(v[0]), CheckedFloat(v[1]), CheckedFloat(v[2]));
    };
    switch (field.kind) {
      case FieldKind::Bool:
        expect(value.IsBool());
        return value.GetBool();
      case FieldKind::Int:
        // Two sizes of mistake end differently. 3000000000 is whole but too big for an int, so the
        // field keeps its default; 99999999999999999999 no longer fits 64 bits, was stored as a
        // double, and refuses the file.
        expect(IsWholeNumber(value));
        return CheckedInt(value);
      case FieldKind::Float:
        expect(value.IsNumber());
        return CheckedFloat(value);
      case FieldKind::String:
        expect(value.IsString());
        return Text(value);
      case FieldKind::Vec2:
        expect(value.IsArray() && value.Size() == 2 && value[0].IsNumber() && value[1].IsNumber());
        return glm::vec2(CheckedFloat(value[0]), CheckedFloat(value[1]));
      case FieldKind::Vec3:
        return vec3(value);
      case FieldKind::Color:
        return ReadColor(value, expect);
      case FieldKind::Object:
        // Any object will do, so no component type is demanded; the Component case below passes
        // the type its target must have.
        return Reference(value, field, object, component, nullptr);
      case FieldKind::Component:
        return Reference(value, field, object, component, types_.Find(field.component_type));
      case FieldKind::Binding:
        return ReadBinding(value, field, object, component);
      case FieldKind::IntList:
        // An entry out of range throws out of the whole list, so the field keeps its default and
        // not a list with a gap.
        return ReadList<int>(
            value, expect, [](const Json& v) { return IsWholeNumber(v); }, CheckedInt);
      case FieldKind::FloatList:
        return ReadList<float>(
            value, expect, [](const Json& v) { return v.IsNumber(); }, CheckedFloat);
      case FieldKind::StringList:
        return ReadList<std::string>(
            value, expect, [](const Json& v) { return v.IsString(); },
            [](const Json& v) { return Text(v); });
      case FieldKind::ObjectList: {
        expect(value.IsArray());
        std::vector<ObjectRef> refs;
        for (const Json& entry : value.GetArray()) {
          // A null entry becomes an empty reference and keeps its place, so the list is as long as
          // the array.
          refs.push_back(std::get<ObjectRef>(Reference(entry, field, object, component, nullptr)));
        }
        return refs;
      }
      case FieldKind::Vec3List: {
        expect(value.IsArray());
        std::vector<glm::vec3> points;
        for (const Json& entry : value.GetArray()) points.push_back(vec3(entry));
        return points;
      }
    }
    // Reached when no case above matches the kind. The call throws, and the return merely
    // satisfies the signature.
    expect(false);
    return false;
  }

  template <class T, class Expect, class Check, class Get>
  static std::vector<T> ReadList(const Json& value, Expect& expect, Check check, Get get) {
    // The check runs on an entry before it is read, since a getter called on the wrong type would
    // trip the assertion.
    expect(value.IsArray());
    std::vector<T> items;
    for (const Json& entry : value.GetArray()) {
      expect(check(entry));
      items.push_back(get(entry));
    }
    return items;
  }

  template <class Expect>
  static Color ReadColor(const Json& value, Expect& expect) {
    if (value.IsString()) {
      const std::string text = Text(value);
      // Accepts '#' with six or eight hex digits. Testing every digit here means std::stoi below
      // cannot fail on the text.
      expect((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
             text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos);
      // Takes two digits from the given position: "#FF8000" gives 255/255 = 1, 128/255 = about 0.5
      // and 0, with alpha 1 because there is no fourth pair.
      auto channel = [&](size_t at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0f; };
      return Color{channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    }
    expect(value.IsArray() && (value.Size() == 3 || value.Size() == 4));
    for (const Json& channel : value.GetArray()) expect(channel.IsNumber());
    // Numbers in an array are taken as they stand, not divided by 255, and may exceed 1.
    return Color{CheckedFloat(value[0]), CheckedFloat(value[1]), CheckedFloat(value[2]),
                 value.Size() == 4 ? CheckedFloat(value[3]) : 1.0f};
  }

  int FindPath(const std::string& path, int object, const ComponentDef& component,
               const FieldInfo& field) const {
    auto it = paths_.find(path);
    // Paths are matched whole, from the root; nothing is looked up relative to the object that
    // holds the reference.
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

  FieldValue Reference(const Json& value, const FieldInfo& field, int object,
                       const ComponentDef& component, const TypeInfo* needed) const {
    // A null is an intended "no object" and skips both the lookup and the component check.
    if (value.IsNull()) return ObjectRef{};
    if (!value.IsString()) {
      FailField(object, component, field.name,
                fmt::format("expected {}, got {}", FieldKindName(field.kind), Describe(value)));
    }
    const int target = FindPath(Text(value), object, component, field);
    if (needed && !HasComponent(target, *needed)) {
      FailField(object, component, field.name,
                fmt::format("object \"{}\" has no {} component", ObjectPath(target), needed->name));
    }
    // Stored as index + 1 because 0 means empty: the first object in the file is written as 1.
    // Built undoes this.
    return ObjectRef{static_cast<uint64_t>(target) + 1};
  }

  bool HasComponent(int object, const TypeInfo& type) const {
    for (const ComponentDef& c : def_.objects[static_cast<size_t>(object)].components) {
      // Types are compared by address, so both pointers must come from the same registry.
      if (c.type == &type) return true;
    }
    return false;
  }

  // Reads an object such as {"target": "Door", "call": "Lock.Open", "arg": 2}. The operation is
  // looked up on the named type, and the target must carry a component of that type, so a misspelt
  // binding is found at load and not when it is called.
  FieldValue ReadBinding(const Json& value, const FieldInfo& field, int object,
                         const ComponentDef& component) const {
    // This always throws, and the lines below rely on it: they use type and op straight after
    // testing them.
    auto fail = [&](const std::string& what) { FailField(object, component, field.name, what); };
    const Json* target = value.IsObject() ? Member(value, "target") : nullptr;
    const Json* call_name = value.IsObject() ? Member(value, "call") : nullptr;
    if (!target || !call_name || !call_name->IsString()) {
      fail(fmt::format("expected {}, got {}", FieldKindName(field.kind), Describe(value)));
    }
    for (const auto& member : value.GetObject()) {
      const std::string key = Text(member.name);
      if (key != "target" && key != "call" && key != "arg") fail("unknown key \"" + key + "\"");
    }
    OperationBinding binding;
    const std::string call = Text(*call_name);
    // The first dot splits the text: in "Lock.Open" it is at 4, giving "Lock" and "Open". Any
    // further dot stays in the operation's name.
    const size_t dot = call.find('.');
    if (dot == std::string::npos) fail("\"call\" must read Type.Operation, got \"" + call + "\"");
    binding.type = call.substr(0, dot);
    binding.operation = call.substr(dot + 1);
    const TypeInfo* type = types_.Find(binding.type);
    if (!type) fail("unknown component type \"" + binding.type + "\"");
    const OperationInfo* op = type->FindOperation(binding.operation);
    if (!op) fail(fmt::format("{} has no operation \"{}\"", binding.type, binding.operation));
    binding.target = std::get<ObjectRef>(Reference(*target, field, object, component, type));
    // Reference accepts null as an empty target, which a plain field may have but a binding may
    // not.
    if (binding.target.empty()) fail("a binding needs a target object");
    if (const Json* arg = Member(value, "arg")) {
      binding.has_argument = true;
      // The argument is kept as text whatever its JSON type: "go" stays go, 2 becomes 2 and true
      // becomes true. A null counts as an argument too, as the text null.
      binding.argument = arg->IsString() ? Text(*arg) : Dump(*arg);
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
      // The parsed numbers are thrown away; the calls are made for the exception they raise on bad
      // text. The binding keeps the text itself.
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
  // One entry per object, in the order of def_.objects, pointing into the document or null.
  std::vector<const Json*> raw_components_;
};

}  // namespace

// Gives back either the scene or a message naming the file. Faults in the content are caught and
// returned as text, so a caller tests which alternative it holds.
std::variant<SceneDef, std::string> ParseScene(const std::string& text, const std::string& file,
                                               const TypeRegistry& types) {
  // The reader takes a NUL for the end of the text; a file holding one is damaged.
  if (const size_t nul = text.find('\0'); nul != std::string::npos) {
    // Tested first because everything after the NUL would otherwise be silently dropped by the
    // reader.
    return fmt::format("{}: not valid JSON: a NUL byte (at {})", file, Where(text, nul));
  }
  // Read in place: the document's strings point into this copy, which outlives it. The reader's
  // sixteen-byte loads may reach up to 15 bytes past the terminating NUL: they stay inside.
  std::string buffer;
  // Reserving the final size first lets both appends go into one allocation. A text of 100 bytes
  // ends up as 116.
  buffer.reserve(text.size() + kSimdSlack);
  buffer.append(text).append(kSimdSlack, '\0');
  rapidjson::Document root;
  rapidjson::ParseResult parsed;
  auto parse = [&](rapidjson::Document& document) {
    // The reader stops at the string's terminating NUL: the text holds no other (checked above).
    rapidjson::InsituStringStream in(buffer.data());
    NumbersFromText events{document};
    rapidjson::Reader reader;
    // Plain ASCII (every scene the tools write) is valid UTF-8 as it stands.
    parsed = Ascii(text)
                 ? reader.Parse<kParseFlags & ~rapidjson::kParseValidateEncodingFlag>(in, events)
                 : reader.Parse<kParseFlags>(in, events);
    return !parsed.IsError();
  };
  // Populate runs the generator with the document as its target and takes over the result if it
  // returns true. On failure root stays null, which is why parsed is examined before root is used.
  root.Populate(parse);
  if (parsed.IsError()) {
    // The handler ends the parse itself for a number that is not finite, and the reader's own text
    // for that code would not say why.
    const bool too_large = parsed.Code() == rapidjson::kParseErrorTermination ||
                           parsed.Code() == rapidjson::kParseErrorNumberTooBig;
    return fmt::format(
        "{}: not valid JSON: {} (at {})", file,
        too_large ? "a number too large for a double" : rapidjson::GetParseError_En(parsed.Code()),
        Where(text, parsed.Offset()));
  }
  // Parser holds pointers into root, so it lives in this inner scope, and the SceneDef it returns
  // has its own copies of the strings.
  try {
    Parser parser(types, file);
    return parser.ParseAll(root);
  } catch (const SceneError& e) {
    return std::string(e.what());
  } catch (const JsonMisuse& e) {
    return fmt::format("{}: {}", file, e.what());
  }
}

std::variant<SceneDef, std::string> LoadSceneFile(const std::filesystem::path& file,
                                                  const TypeRegistry& types) {
  std::string text;
  // A file that cannot be read is reported through the same alternative as one that cannot be
  // parsed.
  if (auto fault = ReadTextFile(file, text)) return *fault;
  return ParseScene(text, file.string(), types);
}

namespace {

// Turns a file reference into a live one: id 3 means the third object, built[2]. An empty
// reference stays empty, and without that test 0 - 1 would index far outside the list.
ObjectRef Built(ObjectRef ref, const std::vector<GameObject*>& built) {
  return ref.empty() ? ref : built[ref.id - 1]->ref();
}

// Works on its own copy, so the SceneDef keeps its indices and can be built again. Kinds of value
// that hold no reference pass through unchanged.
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

// Builds in two loops: first the objects, then their components. A field may refer to an object
// later in the list, so the full set must exist before the first value is set. The scope object is
// held until the function returns and so spans both loops.
std::vector<GameObject*> BuildScene(World& world, const SceneDef& scene) {
  World::BuildScope scope(world);
  std::vector<GameObject*> built;
  std::vector<GameObject*> roots;
  for (const ObjectDef& def : scene.objects) {
    // Parents come before their children in the list, so the parent has been built by now.
    GameObject* parent = def.parent < 0 ? nullptr : built[static_cast<size_t>(def.parent)];
    GameObject& object = world.CreateObject(def.name, parent);
    object.set_tag(def.tag);
    object.set_layer(def.layer);
    object.SetActive(def.active);
    object.transform().SetLocalPosition(def.position);
    object.transform().SetLocalRotation(def.rotation);
    object.transform().SetLocalScale(def.scale);
    if (def.is_template) world.MarkTemplate(object);
    built.push_back(&object);
    if (!parent) roots.push_back(&object);
  }
  for (size_t i = 0; i < scene.objects.size(); ++i) {
    for (const ComponentDef& def : scene.objects[i].components) {
      // Fields the file left out, or gave out of range, have no entry in def.values and keep what
      // create() gave them.
      Component& attached = built[i]->AddComponent(def.type->create());
      attached.SetEnabled(def.enabled);
      for (const auto& [name, value] : def.values) {
        // FindField is used without a test because the parser stores a value only under a name it
        // has found on this type.
        def.type->FindField(name)->set(attached, BuiltValue(value, built));
      }
    }
  }
  // Template roots are included, after those of "objects", in file order.
  return roots;
}

}  // namespace engine
