#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/FieldValue.h"

namespace engine {

class World;

struct FieldInfo {
  std::string name;
  FieldKind kind;
  bool authored = true;  // read from scene files and copied by clones
  bool required = true;  // a scene file must give it (authored fields only)
  std::type_index component_type = typeid(void);  // for FieldKind::Component
  std::function<FieldValue(const Component&)> get;
  std::function<void(Component&, const FieldValue&)> set;
};

enum class ArgKind { None, Int, Float, String };

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  // Converts the text argument; throws std::invalid_argument when it does not fit.
  std::function<void(Component&, const std::string&)> call;
};

struct StaticFieldInfo {
  std::string name;
  FieldKind kind;
  std::function<FieldValue()> get;
};

// What the engine knows of one component type: its name in scene files, how to make one, its
// authored fields and readable state, its operations (for buttons, the console and delayed
// calls) and its static fields.
struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<StaticFieldInfo> statics;
  // The published live instance (a static "instance" field), if the type has one.
  std::function<Component*()> live_instance;
  std::vector<std::function<void()>> static_resets;
  // At most one on an object (a physics body, say): scene files are refused a second.
  bool single = false;

  const FieldInfo* FindField(const std::string& field) const;
  const OperationInfo* FindOperation(const std::string& operation) const;
  const StaticFieldInfo* FindStatic(const std::string& field) const;
};

// `B` is `D` or one of its bases.
template <class B, class D>
concept BaseOf = std::is_base_of_v<B, D>;

// Fluent registration of one type.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field may be declared in `T` or in a base it shares with other types (`B`).
  // An authored field every scene file must give.
  template <class V, BaseOf<T> B>
  TypeBuilder& Field(const std::string& name, V B::*member) {
    return AddField<V, B>(name, member, true, true);
  }
  // An authored field that keeps its in-code default when a scene file leaves it out.
  template <class V, BaseOf<T> B>
  TypeBuilder& Optional(const std::string& name, V B::*member) {
    return AddField<V, B>(name, member, true, false);
  }
  // Run-time state the console may read; not authored, not cloned.
  template <class V, BaseOf<T> B>
  TypeBuilder& State(const std::string& name, V B::*member) {
    return AddField<V, B>(name, member, false, false);
  }

  TypeBuilder& Operation(const std::string& name, void (T::*op)()) {
    info_.operations.push_back({name, ArgKind::None, [op](Component& c, const std::string&) {
                                  (static_cast<T&>(c).*op)();
                                }});
    return *this;
  }
  // An operation declared in a base `T` shares with other types: called on that base.
  // (`T`'s own operations take the overload above.)
  template <BaseOf<T> B>
  TypeBuilder& Operation(const std::string& name, void (B::*op)()) {
    info_.operations.push_back({name, ArgKind::None, [op](Component& c, const std::string&) {
                                  (static_cast<B&>(static_cast<T&>(c)).*op)();
                                }});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(int)) {
    info_.operations.push_back({name, ArgKind::Int, [op](Component& c, const std::string& arg) {
                                  (static_cast<T&>(c).*op)(ParseInt(arg));
                                }});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(float)) {
    info_.operations.push_back({name, ArgKind::Float, [op](Component& c, const std::string& arg) {
                                  (static_cast<T&>(c).*op)(ParseFloat(arg));
                                }});
    return *this;
  }
  TypeBuilder& Operation(const std::string& name, void (T::*op)(const std::string&)) {
    info_.operations.push_back({name, ArgKind::String, [op](Component& c, const std::string& arg) {
                                  (static_cast<T&>(c).*op)(arg);
                                }});
    return *this;
  }

  // The static pointer a scene-wide behaviour publishes itself in.
  TypeBuilder& Instance(const std::string& name, T** instance) {
    info_.live_instance = [instance]() -> Component* { return *instance; };
    info_.statics.push_back({name, FieldKind::Object, [instance]() -> FieldValue {
                               return *instance ? (*instance)->gameObject().ref() : ObjectRef{};
                             }});
    return *this;
  }
  template <class V>
  TypeBuilder& Static(const std::string& name, V* value) {
    info_.statics.push_back(
        {name, FieldTraits<V>::kind, [value]() { return FieldTraits<V>::ToValue(*value); }});
    return *this;
  }
  // At most one of this type on an object.
  TypeBuilder& Single() {
    info_.single = true;
    return *this;
  }
  // Puts a static back to its process-start value (tests that play several "launches").
  TypeBuilder& OnProcessStart(std::function<void()> reset) {
    info_.static_resets.push_back(std::move(reset));
    return *this;
  }

 private:
  // Reached through `B`, the class that declares the field, so no member pointer is converted.
  template <class V, class B>
  TypeBuilder& AddField(const std::string& name, V B::*member, bool authored, bool required) {
    FieldInfo field;
    field.name = name;
    field.kind = FieldTraits<V>::kind;
    field.authored = authored;
    field.required = required;
    if constexpr (FieldTraits<V>::kind == FieldKind::Component) {
      field.component_type = typeid(typename V::Component);
    }
    field.get = [member](const Component& c) {
      return FieldTraits<V>::ToValue(static_cast<const B&>(static_cast<const T&>(c)).*member);
    };
    field.set = [member](Component& c, const FieldValue& v) {
      static_cast<B&>(static_cast<T&>(c)).*member = FieldTraits<V>::FromValue(v);
    };
    info_.fields.push_back(std::move(field));
    return *this;
  }
  static int ParseInt(const std::string& text);
  static float ParseFloat(const std::string& text);

  TypeInfo& info_;
};

// The component types of the game, by name and by C++ type. Filled once at start-up.
class TypeRegistry {
 public:
  template <class T>
  TypeBuilder<T> Register(const std::string& name) {
    TypeInfo& info = Insert(name, typeid(T));
    info.create = [] {
      auto component = std::make_unique<T>();
      component->SetFrameHooks(FrameHooksOf<T>());
      return std::unique_ptr<Component>(std::move(component));
    };
    return TypeBuilder<T>(info);
  }

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  // Makes a component of a registered type, its type info attached.
  std::unique_ptr<Component> Create(const TypeInfo& info) const;
  void ResetStatics() const;
  std::vector<std::string> Names() const;
  // Rises with every registration: whatever holds type infos from before (a parsed scene) holds
  // ones that may be gone.
  uint64_t generation() const { return generation_; }

 private:
  TypeInfo& Insert(const std::string& name, std::type_index type);
  uint64_t generation_ = 0;
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> by_name_;
  std::map<std::type_index, TypeInfo*> by_type_;
};

// The process-wide registry (types are static facts of the program, like its classes).
TypeRegistry& Types();

int ParseIntArgument(const std::string& text);
float ParseFloatArgument(const std::string& text);

template <class T>
int TypeBuilder<T>::ParseInt(const std::string& text) {
  return ParseIntArgument(text);
}
template <class T>
float TypeBuilder<T>::ParseFloat(const std::string& text) {
  return ParseFloatArgument(text);
}

}  // namespace engine
