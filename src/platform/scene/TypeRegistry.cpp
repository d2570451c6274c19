/*
 * Keeps the descriptions of component types and answers lookups by name or C++ type. Insert makes
 * an empty TypeInfo, which the builder returned by Register then fills with fields, operations and
 * statics. The name map owns the infos, while the type map only points at them. The two argument
 * parsers at the end turn an operation's text into the number its method takes.
 */
#include "platform/scene/TypeRegistry.h"

#include <charconv>
#include <stdexcept>

#include "platform/compat/FromChars.h"

namespace engine {

// There is no default case, so a compiler can warn when a new kind lacks its phrase; a value
// outside the enum falls through to "?".
const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
      return "a boolean";
    case FieldKind::Int:
      return "an integer";
    case FieldKind::Float:
      return "a number";
    case FieldKind::String:
      return "a string";
    case FieldKind::Vec2:
      return "an array of 2 numbers";
    case FieldKind::Vec3:
      return "an array of 3 numbers";
    case FieldKind::Color:
      return "a colour (array of 3 or 4 numbers 0..1, or \"#rrggbb[aa]\")";
    case FieldKind::Object:
      return "an object path (string) or null";
    case FieldKind::Component:
      return "the path of an object with the right component, or null";
    case FieldKind::Binding:
      return "a binding {\"target\": path, \"call\": \"Type.Operation\", \"arg\": optional}";
    case FieldKind::IntList:
      return "an array of integers";
    case FieldKind::FloatList:
      return "an array of numbers";
    case FieldKind::StringList:
      return "an array of strings";
    case FieldKind::ObjectList:
      return "an array of object paths";
    case FieldKind::Vec3List:
      return "an array of [x, y, z] arrays";
  }
  return "?";
}

// The first registered match wins. The pointer goes into the vector, so registering another field
// on this type may invalidate it.
const FieldInfo* TypeInfo::FindField(const std::string& field) const {
  for (const FieldInfo& info : fields) {
    if (info.name == field) return &info;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& operation) const {
  for (const OperationInfo& info : operations) {
    if (info.name == operation) return &info;
  }
  return nullptr;
}

const StaticFieldInfo* TypeInfo::FindStatic(const std::string& field) const {
  for (const StaticFieldInfo& info : statics) {
    if (info.name == field) return &info;
  }
  return nullptr;
}

TypeInfo& TypeRegistry::Insert(const std::string& name, std::type_index type) {
  // Registering again (a second game instance in one test process) starts the type afresh.
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  // Taken before the move below: moving the unique_ptr leaves the TypeInfo where it is, so the
  // reference stays good.
  TypeInfo& ref = *info;
  // Raised because the assignment below destroys any earlier info of this name, and holders of
  // pointers to it compare this number to find out.
  ++generation_;
  by_name_[name] = std::move(info);
  by_type_[type] = &ref;
  return ref;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = by_name_.find(name);
  return it == by_name_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = by_type_.find(type);
  return it == by_type_.end() ? nullptr : it->second;
}

// Register sets create straight after Insert, so an info obtained through it can be called here.
std::unique_ptr<Component> TypeRegistry::Create(const TypeInfo& info) const {
  return info.create();
}

// Runs only the resets given through OnProcessStart; a static without one keeps its value.
void TypeRegistry::ResetStatics() const {
  for (const auto& [name, info] : by_name_) {
    for (const auto& reset : info->static_resets) reset();
  }
}

// Comes out sorted, as the map is ordered by name.
std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, info] : by_name_) names.push_back(name);
  return names;
}

// Built on the first call, so code that registers during static initialisation finds it ready in
// whatever order that runs.
TypeRegistry& Types() {
  static TypeRegistry registry;
  return registry;
}

int ParseIntArgument(const std::string& text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be one number: "12" gives 12, while "12x" leaves an x unread,
  // "99999999999" overflows an int, and " 12" or "+12" doesn't start as from_chars requires; all
  // of these throw.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw std::invalid_argument("expected an integer argument, got \"" + text + "\"");
  }
  return value;
}

// Keeps the integer parser's rule: a parse error, text left over or an empty string throws, so an
// operation is not run with a half-read number.
float ParseFloatArgument(const std::string& text) {
  float value = 0;
  auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw std::invalid_argument("expected a number argument, got \"" + text + "\"");
  }
  return value;
}

}  // namespace engine
