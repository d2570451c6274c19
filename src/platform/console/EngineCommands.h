#pragma once

#include <string>

#include "platform/console/Console.h"
#include "platform/scene/FieldValue.h"

namespace engine {

class Component;
class Engine;
class World;
struct FieldInfo;
struct TypeInfo;

// advance, frames, scene, load, press, call, get, pref, pref-set, net, device, log, expect.
void RegisterEngineCommands(Engine& engine);

// Shared by game commands that read fields the way `get` does.
std::string FormatFieldValue(const World& world, const FieldValue& value, const FieldInfo* field);
// The live instance of a type: its published static instance, else its first object that is
// shown, else its first one at all.
Component* LiveInstance(const World& world, const TypeInfo& type);

}  // namespace engine
