#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/Color.h"
#include "platform/scene/ObjectRef.h"

namespace engine {

// A button's (or any authored trigger's) call: operation `operation` of the `type` component on
// `target`, with an optional text argument converted to the operation's parameter type.
struct OperationBinding {
  ObjectRef target;
  std::string type;
  std::string operation;
  std::string argument;
  bool has_argument = false;
  friend bool operator==(const OperationBinding&, const OperationBinding&) = default;
};

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Color,
  Object,     // ObjectRef
  Component,  // Ref<T>: an object that carries a component of a given type
  Binding,    // OperationBinding
  IntList,
  FloatList,
  StringList,
  ObjectList,
  Vec3List,
};

const char* FieldKindName(FieldKind kind);

using FieldValue =
    std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, Color, ObjectRef,
                 OperationBinding, std::vector<int>, std::vector<float>, std::vector<std::string>,
                 std::vector<ObjectRef>, std::vector<glm::vec3>>;

// Maps a member's C++ type to its field kind and to and from FieldValue.
template <class T>
struct FieldTraits;

#define ENGINE_FIELD_TRAITS(CppType, Kind, Stored)                                \
  template <>                                                                     \
  struct FieldTraits<CppType> {                                                   \
    static constexpr FieldKind kind = FieldKind::Kind;                            \
    static FieldValue ToValue(const CppType& v) { return Stored(v); }             \
    static CppType FromValue(const FieldValue& v) { return std::get<Stored>(v); } \
  };
ENGINE_FIELD_TRAITS(bool, Bool, bool)
ENGINE_FIELD_TRAITS(int, Int, int)
ENGINE_FIELD_TRAITS(float, Float, float)
ENGINE_FIELD_TRAITS(std::string, String, std::string)
ENGINE_FIELD_TRAITS(glm::vec2, Vec2, glm::vec2)
ENGINE_FIELD_TRAITS(glm::vec3, Vec3, glm::vec3)
ENGINE_FIELD_TRAITS(Color, Color, Color)
ENGINE_FIELD_TRAITS(ObjectRef, Object, ObjectRef)
ENGINE_FIELD_TRAITS(OperationBinding, Binding, OperationBinding)
ENGINE_FIELD_TRAITS(std::vector<int>, IntList, std::vector<int>)
ENGINE_FIELD_TRAITS(std::vector<float>, FloatList, std::vector<float>)
ENGINE_FIELD_TRAITS(std::vector<std::string>, StringList, std::vector<std::string>)
ENGINE_FIELD_TRAITS(std::vector<ObjectRef>, ObjectList, std::vector<ObjectRef>)
ENGINE_FIELD_TRAITS(std::vector<glm::vec3>, Vec3List, std::vector<glm::vec3>)
#undef ENGINE_FIELD_TRAITS

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr FieldKind kind = FieldKind::Component;
  static FieldValue ToValue(const Ref<T>& v) { return ObjectRef(v); }
  static Ref<T> FromValue(const FieldValue& v) {
    Ref<T> ref;
    ref.id = std::get<ObjectRef>(v).id;
    return ref;
  }
};

}  // namespace engine
