/*
 * Carries out the console commands that run frames, load scenes, press buttons, call operations,
 * read fields and change preferences or device state. Each handler takes the engine and the rest
 * of the line, checks the text before it acts on it, and answers with a reply rather than throwing
 * a fault of its own. Commands that name a class member share one path: an optional object address
 * is taken off the line, Class.member is looked up in the type registry, and the component is
 * found on that object or as the class's live instance. Values read this way become text through
 * one visitor, which is also open to callers outside. Registration at the end ties the handlers to
 * the engine's console.
 */
#include "platform/console/EngineCommands.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/app/Engine.h"
#include "platform/compat/FromChars.h"
#include "platform/console/ObjectAddress.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"

namespace engine {
namespace {

using Reply = ConsoleReply;

// fmt gives the shortest text that reads back as the same float, so 0.1f prints as 0.1 and not
// with the extra digits of its double value. Scripts compare this text exactly.
std::string FormatFloat(float value) { return fmt::format("{}", value); }

// Answers with the state of the object and not its name; a reference that no longer resolves reads
// as "none".
std::string FormatRef(const World& world, ObjectRef ref) {
  const GameObject* object = world.Resolve(ref);
  if (!object) return "none";
  return object->activeInHierarchy() ? "active" : "inactive";
}

// Visitor with one overload for each kind of field value. `field` may be null, as it is for static
// fields; it only serves to tell what component a reference is meant to hold.
struct ValueFormatter {
  const World& world;
  const FieldInfo* field;

  std::string operator()(bool v) const { return v ? "true" : "false"; }
  std::string operator()(int v) const { return std::to_string(v); }
  std::string operator()(float v) const { return FormatFloat(v); }
  std::string operator()(const std::string& v) const { return v; }
  std::string operator()(const glm::vec2& v) const {
    return FormatFloat(v.x) + " " + FormatFloat(v.y);
  }
  std::string operator()(const glm::vec3& v) const {
    return FormatFloat(v.x) + " " + FormatFloat(v.y) + " " + FormatFloat(v.z);
  }
  std::string operator()(const Color& c) const {
    return fmt::format("{} {} {} {}", c.r, c.g, c.b, c.a);
  }
  std::string operator()(const ObjectRef& ref) const {
    // A reference to a text reads as the text itself.
    if (field && field->component_type == typeid(Text)) {
      const GameObject* object = world.Resolve(ref);
      const Text* text = object ? object->GetComponent<Text>() : nullptr;
      if (text) return text->text;
    }
    // Reached for references to other components, and also when a Text reference resolves to
    // nothing or to an object without a Text.
    return FormatRef(world, ref);
  }
  std::string operator()(const OperationBinding& b) const {
    return b.type + "." + b.operation + (b.has_argument ? " " + b.argument : "");
  }
  // Formats each item with the overload for its own type and keeps the same `field`, so a list of
  // references to texts reads as the texts, separated by spaces.
  template <class T>
  std::string operator()(const std::vector<T>& list) const {
    std::string joined;
    for (const T& item : list) {
      joined += joined.empty() ? "" : " ";
      joined += (*this)(item);
    }
    return joined;
  }
};

// Picks one item out of a list value. When the value is no list or the index is past its end,
// `found` stays false and the whole value comes back, so callers must check `found` before using
// the result.
FieldValue ListEntry(const FieldValue& value, size_t index, bool& found) {
  found = false;
  return std::visit(
      [&](const auto& v) -> FieldValue {
        using V = std::decay_t<decltype(v)>;
        // A list is recognised by having both value_type and size(). glm vectors have no size(),
        // which keeps them out; strings have both and are excluded by name, or an index would pick
        // single characters.
        if constexpr (requires {
                        typename V::value_type;
                        v.size();
                      } &&
                      !std::is_same_v<V, std::string>) {
          if (index < v.size()) {
            found = true;
            return FieldValue(v[index]);
          }
        }
        return value;
      },
      value);
}

// One console step runs at most this much game time, so that a slip of the keyboard cannot run a
// script past any time limit; longer waits are several steps.
constexpr double kMaxAdvanceSeconds = 3600.0;

// Rounds to the nearest frame because the division is inexact: 0.3 / 0.1 gives 2.9999999999999996,
// which truncation would turn into 2 frames instead of 3. A wait shorter than half a frame runs
// none.
long long FramesFor(double seconds, double frame) { return std::llround(seconds / frame); }

// The whole of `text` as a number; nullopt for anything else (nan and inf included).
std::optional<double> ParseFinite(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = FromChars(text.data(), end, value);
  // Reading stops at the first character that does not belong to the number, so `at != end` is
  // what refuses "5s" or "1 2".
  if (text.empty() || error != std::errc() || at != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The whole of `text` as a whole number >= 0; nullopt for anything else, too large included.
std::optional<unsigned long long> ParseCount(const std::string& text) {
  unsigned long long value = 0;
  const char* end = text.data() + text.size();
  // For an unsigned type from_chars does not accept a minus sign, so "-1" fails here instead of
  // wrapping to a huge count. Leading zeros are fine: "007" is 7.
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  return value;
}

// Game time passes only in whole headless frames, so the seconds are converted to a frame count
// first. Both ends of the range are valid, and 0 runs no frame.
Reply Advance(Engine& engine, const std::string& args) {
  const std::optional<double> seconds = ParseFinite(args);
  if (!seconds || *seconds < 0 || *seconds > kMaxAdvanceSeconds) {
    return Reply::Error(
        fmt::format("advance: expected a number of seconds from 0 to {}, got \"{}\"",
                    kMaxAdvanceSeconds, args));
  }
  engine.RunFrames(FramesFor(*seconds, engine.config().headless_frame));
  return Reply::Ok();
}

Reply Frames(Engine& engine, const std::string& args) {
  // The limit is the same stretch of game time as for `advance`, expressed in frames: with a frame
  // of 0.02 seconds it is 3600 / 0.02 = 180000.
  const long long most = FramesFor(kMaxAdvanceSeconds, engine.config().headless_frame);
  const std::optional<unsigned long long> count = ParseCount(args);
  if (!count || *count > static_cast<unsigned long long>(most)) {
    return Reply::Error(
        fmt::format("frames: expected a whole number from 0 to {}, got \"{}\"", most, args));
  }
  // The cast cannot overflow, since the count was just checked against `most`, itself a long long.
  engine.RunFrames(static_cast<long long>(*count));
  return Reply::Ok();
}

Reply Scene(Engine& engine, const std::string&) {
  const SceneManager& scenes = engine.scenes();
  // A negative index means that no scene is active, so there is no index or name to report.
  if (scenes.activeSceneIndex() < 0) return Reply::Error("no scene is loaded");
  return Reply::Ok(fmt::format("{} {}", scenes.activeSceneIndex(), scenes.activeSceneName()));
}

Reply Load(Engine& engine, const std::string& args) {
  if (args.empty()) return Reply::Error("load: expected a build index or a scene name");
  // Text made only of digits is taken as a build index, so a scene whose name is all digits cannot
  // be loaded by that name here.
  const bool numeric = args.find_first_not_of("0123456789") == std::string::npos;
  std::optional<std::string> fault;
  if (numeric) {
    const std::optional<unsigned long long> index = ParseCount(args);
    // Checked before the cast to int, which could otherwise turn an index that is too large into a
    // valid one: 4294967296 would become 0. ParseCount gives nullopt for digits beyond its own
    // range.
    if (!index || *index > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
      return Reply::Error("load: no scene has build index " + args);
    }
    fault = engine.scenes().LoadScene(static_cast<int>(*index));
  } else {
    fault = engine.scenes().LoadScene(args);
  }
  // A refused load returns before ApplyPending, with the scene manager's own message as the
  // answer.
  if (fault) return Reply::Error(*fault);
  // Between frames the console's own "frame" ends here.
  engine.scenes().ApplyPending();
  return Reply::Ok();
}

// "Class.Name" into the type and the name.
std::pair<const TypeInfo*, std::string> SplitQualified(const std::string& text, Reply& error) {
  // Splits at the first dot only, so "Class.items.2" leaves "items.2" as the name, which Get
  // splits again. A null type means `error` has been set; on success `error` is left alone.
  const size_t dot = text.find('.');
  if (dot == std::string::npos) {
    error = Reply::Error("expected Class.name, got \"" + text + "\"");
    return {nullptr, {}};
  }
  const std::string type_name = text.substr(0, dot);
  const TypeInfo* type = Types().Find(type_name);
  if (!type) error = Reply::Error("unknown class \"" + type_name + "\"");
  return {type, text.substr(dot + 1)};
}

// Why a tap at the centre of `button` would not reach it; empty when it would.
std::string CoverOf(Engine& engine, const Button& button) {
  UiEventSystem& ui = engine.input().ui();
  // The canvases are laid out anew for the current screen size, so the rectangle tested belongs to
  // the world as it stands now.
  for (const UiNode& node : LayoutCanvases(engine.world(), ui.screenSize())) {
    if (node.object != &button.gameObject()) continue;
    // With min (100, 40) and size (60, 20) the tap lands on (130, 50).
    const glm::vec2 centre = node.rect.min + node.rect.size * 0.5f;
    const UiHit hit = ui.HitTest(centre);
    if (hit.button == &button) return {};
    if (hit.target) return hit.target->Path() + " covers it";
    return "nothing takes a tap at its centre (off screen or not a raycast target)";
  }
  // The loop ends without a match when the layout holds no node for the button's object.
  return "it is not on a shown canvas";
}

// Clicks a button as a finger would: it must be shown, interactable and on top at its centre.
Reply Press(Engine& engine, const std::string& args) {
  auto [target, argument] = SplitWord(args);
  Reply error;
  auto [type, operation] = SplitQualified(target, error);
  if (!type) return error;
  // `hidden_match` and `covered` only shape the error message. The search goes on past such
  // buttons, because a later one with the same binding may still be within reach.
  bool hidden_match = false;
  std::string covered;
  for (Button* button : engine.world().ComponentsOfType<Button>()) {
    const OperationBinding& b = button->onClick;
    if (b.type != type->name || b.operation != operation) continue;
    // Without an argument on the line any binding of the operation matches, whatever argument it
    // carries; with one, the two must be equal.
    if (!argument.empty() && b.argument != argument) continue;
    if (!button->IsClickable()) {
      hidden_match = true;
      continue;
    }
    if (std::string cover = CoverOf(engine, *button); !cover.empty()) {
      // Keeps the first obstacle found, so the message names one button even when several are
      // covered.
      if (covered.empty()) covered = button->gameObject().Path() + ": " + cover;
      continue;
    }
    // The first button that can be reached is the only one clicked; if its click reports a fault,
    // no other is tried.
    if (auto fault = button->Click()) return Reply::Error(*fault);
    return Reply::Ok();
  }
  // A covered button is reported ahead of a hidden one, since it passed the clickable check and
  // came closer to being pressed.
  if (!covered.empty()) return Reply::Error("press: a tap would not reach " + covered);
  return Reply::Error(fmt::format("no {}button for {}{} on screen",
                                  hidden_match ? "shown, interactable " : "", target,
                                  argument.empty() ? "" : " " + argument));
}

// Whether `word` is "Class.member" of a registered class.
bool IsQualified(const std::string& word) {
  // Only the class part is looked up. A known class with a misspelt member still counts as
  // qualified, so the mistake is reported as a bad member and not as a bad object path.
  const size_t dot = word.find('.');
  return dot != std::string::npos && Types().Find(word.substr(0, dot)) != nullptr;
}

// The object an address at the front of `args` names, taken off `args`: a quoted address, or a
// first word followed by more that is not "Class.member". Null, with `error` unset, when the line
// names none (the class's live instance is meant); null with `error` set when it names none or
// several.
GameObject* TakeAddressed(const World& world, std::string& args, Reply& error) {
  const std::string trimmed = Trim(args);
  // Looks at the first word without changing `args`. "Class.field" alone has no rest and names no
  // object, while in "Root/Door Class.field" the first word is not a registered class's member, so
  // it is the address.
  auto [word, rest] = SplitWord(trimmed);
  if (trimmed.empty() || (trimmed.front() != '"' && (rest.empty() || IsQualified(word)))) {
    return nullptr;
  }
  // Takes the address off `args`, leaving Class.member and what follows for the caller.
  const std::string address = TakeAddress(args);
  if (address.empty()) {
    error = Reply::Error("expected an object path in double quotes, got " + trimmed);
    return nullptr;
  }
  const AddressedObject found = ObjectAt(world, address);
  if (!found.object) error = Reply::Error(found.fault);
  return found.object;
}

// The component of `type` on the addressed object, or else the type's live instance.
Component* Instance(const World& world, const GameObject* addressed, const TypeInfo& type,
                    Reply& error) {
  // When this returns null, `error` has been set in every case, so callers need only test the
  // pointer.
  if (!addressed) {
    Component* live = LiveInstance(world, type);
    if (!live) error = Reply::Error("no live " + type.name + " in the scene");
    return live;
  }
  for (const auto& component : addressed->components()) {
    // Compares type identity, so the first component of exactly this type is chosen.
    if (component->type() == &type) return component.get();
  }
  error = Reply::Error(fmt::format("{} has no {}", addressed->Path(), type.name));
  return nullptr;
}

// Runs an operation directly on a component, without the checks `press` makes that a button is
// shown and can be reached. The reply says only that the operation was called.
Reply Call(Engine& engine, const std::string& line) {
  std::string args = line;
  Reply error;
  const GameObject* addressed = TakeAddressed(engine.world(), args, error);
  // The test is on `error`, not on the pointer: a null object is also the normal answer when the
  // line has no address.
  if (!error.ok) return error;
  auto [target, argument] = SplitWord(args);
  auto [type, operation] = SplitQualified(target, error);
  if (!type) return error;
  const OperationInfo* op = type->FindOperation(operation);
  // The operation is looked up before the instance, so a misspelt name is reported even when the
  // scene holds no such component.
  if (!op) return Reply::Error(fmt::format("{} has no operation \"{}\"", type->name, operation));
  Component* instance = Instance(engine.world(), addressed, *type, error);
  if (!instance) return error;
  op->call(*instance, argument);
  return Reply::Ok();
}

Reply GetObject(Engine& engine, const std::string& address) {
  const AddressedObject found = ObjectAt(engine.world(), address);
  if (!found.object) return Reply::Error(found.fault);
  // Tells the state within the hierarchy, so an object under an inactive parent reads as inactive.
  return Reply::Ok(found.object->activeInHierarchy() ? "active" : "inactive");
}

Reply Get(Engine& engine, const std::string& line) {
  if (line.rfind("object:", 0) == 0) {
    std::string address = line.substr(7);
    // An address without quotes is used whole, so after "object:" a path with spaces works either
    // way.
    if (!address.empty() && address.front() == '"') address = TakeAddress(address);
    return GetObject(engine, address);
  }
  std::string args = line;
  Reply error;
  const GameObject* addressed = TakeAddressed(engine.world(), args, error);
  if (!error.ok) return error;
  auto [type, rest] = SplitQualified(args, error);
  if (!type) return error;
  std::string name = rest;
  std::optional<size_t> index;
  // For "Class.items.2" `rest` is "items.2": the name becomes "items" and the index 2. Without a
  // second dot the whole field is read.
  if (const size_t dot = rest.find('.'); dot != std::string::npos) {
    name = rest.substr(0, dot);
    const std::string entry = rest.substr(dot + 1);
    const std::optional<unsigned long long> entry_index = ParseCount(entry);
    if (!entry_index) {
      return Reply::Error("expected a list index after \"" + name + ".\", got \"" + entry + "\"");
    }
    // Beyond size_t no list has the entry; the lookup below says so.
    index = static_cast<size_t>(
        std::min<unsigned long long>(*entry_index, std::numeric_limits<size_t>::max()));
  }
  FieldValue value;
  const FieldInfo* field = type->FindField(name);
  // A static field wins over an instance field of the same name and needs no live instance, so it
  // can be read with no such component in the scene.
  if (const StaticFieldInfo* stat = type->FindStatic(name)) {
    value = stat->get();
    // Cleared so that the formatter does not apply the component type of an instance field to a
    // static value.
    field = nullptr;
  } else if (field) {
    const Component* instance = Instance(engine.world(), addressed, *type, error);
    if (!instance) return error;
    value = field->get(*instance);
  } else {
    return Reply::Error(fmt::format("{} has no field \"{}\"", type->name, name));
  }
  if (index) {
    bool found = false;
    value = ListEntry(value, *index, found);
    if (!found) return Reply::Error(fmt::format("{}.{} has no entry {}", type->name, name, *index));
  }
  // `field` is passed for a single entry too, so one reference out of a list of texts also reads
  // as its text.
  return Reply::Ok(FormatFieldValue(engine.world(), value, field));
}

Reply Pref(Engine& engine, const std::string& key) {
  if (key.empty()) return Reply::Error("pref: expected a key");
  const std::optional<PreferenceValue> value = engine.prefs().Find(key);
  // A missing key is an ordinary answer and not an error, so a script can expect "absent".
  if (!value) return Reply::Ok("absent");
  return Reply::Ok(std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<V, float>) {
          return FormatFloat(v);
        } else {
          return std::to_string(v);
        }
      },
      *value));
}

// Takes the next space-delimited word off `text`, with the one space that ends it.
std::string TakeWord(std::string& text) {
  // find gives npos when there is nothing to find, and min turns that into the end of the text; a
  // text of spaces alone gives an empty word.
  const size_t begin = std::min(text.find_first_not_of(' '), text.size());
  const size_t end = std::min(text.find(' ', begin), text.size());
  std::string word = text.substr(begin, end - begin);
  // Only one space after the word goes. With "KEY string  hi" two calls leave " hi", so the second
  // space stays part of the value.
  text.erase(0, std::min(end + 1, text.size()));
  return word;
}

Reply PrefSet(Engine& engine, const std::string& args) {
  std::string rest = args;
  const std::string key = TakeWord(rest);
  const std::string kind = TakeWord(rest);
  if (key.empty() || kind.empty())
    return Reply::Error("usage: pref-set KEY int|float|string VALUE");
  PreferenceStore& prefs = engine.prefs();
  if (kind == "int") {
    prefs.SetInt(key, ParseIntArgument(Trim(rest)));
  } else if (kind == "float") {
    // A stored nan or infinity would poison whatever reads the key (volumes, times, positions).
    const std::optional<double> value = ParseFinite(Trim(rest));
    // The range is checked while the value is still a double: 1e39 is finite there but has no
    // float to be stored as.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
      return Reply::Error(
          fmt::format("pref-set: expected a finite number for {}, got \"{}\"", key, Trim(rest)));
    }
    prefs.SetFloat(key, static_cast<float>(*value));
  } else if (kind == "string") {
    prefs.SetString(key, rest);  // the rest of the line exactly as written
  } else {
    return Reply::Error("pref-set: type must be int, float or string, got \"" + kind + "\"");
  }
  // Asked after the value has been set, so an error from here does not mean that the key kept its
  // old value.
  if (const std::optional<std::string> problem = prefs.SavingProblem()) {
    return Reply::Error(
        fmt::format("pref-set: {} is kept for this run but not saved: {}", key, *problem));
  }
  return Reply::Ok();
}

Reply Net(Engine& engine, const std::string& args) {
  // The words must match exactly; anything else is refused before the device is touched.
  if (args != "on" && args != "off") return Reply::Error("net: expected on or off");
  engine.device().SetOnline(args == "on");
  return Reply::Ok();
}

// The notch and corners as margins, fractions of the screen's width and height; bare, the
// margins in use.
Reply SafeAreaCommand(Engine& engine, const std::string& args) {
  if (!args.empty()) {
    std::istringstream words(args);
    SafeArea area;
    std::string rest;
    // Fewer than four numbers fail the first test, and a fifth word is caught by the read into
    // `rest`. The margins are handed to the engine only when both pass.
    if (!(words >> area.left >> area.top >> area.right >> area.bottom) || (words >> rest)) {
      return Reply::Error("device safe-area: expected four fractions, LEFT TOP RIGHT BOTTOM");
    }
    engine.SetSafeArea(area);
  }
  // Read back from the engine after a change as well, in the order the command takes them, so the
  // answer can be used again as its arguments.
  const SafeArea& now = engine.safeArea();
  return Reply::Ok(fmt::format("{} {} {} {}", now.left, now.top, now.right, now.bottom));
}

Reply DeviceCommand(Engine& engine, const std::string& args) {
  auto [what, value] = SplitWord(args);
  if (what == "memory") {
    engine.device().SetMemoryMB(ParseIntArgument(value));
    return Reply::Ok();
  }
  // "model" without a name skips this branch and ends at the usage error below.
  if (what == "model" && !value.empty()) {
    engine.device().SetModel(value);
    return Reply::Ok();
  }
  if (what == "safe-area") return SafeAreaCommand(engine, value);
  return Reply::Error(
      "device: expected \"memory MB\", \"model NAME\" or \"safe-area LEFT TOP RIGHT BOTTOM\"");
}

Reply Log(Engine&, const std::string&) {
  Reply reply = Reply::Ok();
  reply.lines = log::Recent();
  // The value is the number of lines, so `expect log == 0` checks for an empty log; the lines
  // themselves take no part in such a comparison.
  reply.value = std::to_string(reply.lines.size());
  return reply;
}

Reply Expect(Engine& engine, const std::string& args) {
  // Splits at the first " == ", so the expected value may contain another: "pref KEY == a == b"
  // runs "pref KEY" and wants "a == b".
  const size_t split = args.find(" == ");
  if (split == std::string::npos) return Reply::Error("expect: usage: expect COMMAND == VALUE");
  const std::string command = Trim(args.substr(0, split));
  // The expected value is the rest of the line as written: '#', quotes and spaces included.
  const std::string wanted = args.substr(split + 4);
  // Goes through the same console, so any registered command can be checked, and its side effects
  // happen as if it had been typed alone.
  std::optional<Reply> got = engine.console().Execute(command);
  if (!got) return Reply::Error("expect: no command given");
  // A failing command fails the check whatever value was wanted, so an error message cannot be the
  // expected value.
  if (!got->ok) return Reply::Error(fmt::format("expect: {} failed: {}", command, got->value));
  // Compares text and not numbers: "1" and "1.0" differ.
  if (got->value != wanted) {
    return Reply::Error(
        fmt::format("expect: {} gave \"{}\", expected \"{}\"", command, got->value, wanted));
  }
  return Reply::Ok(got->value);
}

}  // namespace

// `field` may be null; references to texts are then formatted as plain object references.
std::string FormatFieldValue(const World& world, const FieldValue& value, const FieldInfo* field) {
  return std::visit(ValueFormatter{world, field}, value);
}

// Finds the component a class name stands for when no object is given. An instance the type itself
// publishes comes first, then the first one active in the hierarchy, then the first inactive one.
// Templates are skipped in the scan, and null means there is none.
Component* LiveInstance(const World& world, const TypeInfo& type) {
  if (type.live_instance) {
    if (Component* published = type.live_instance()) return published;
  }
  Component* first = nullptr;
  for (Component* component : world.AllComponents()) {
    if (component->type() != &type || component->gameObject().InTemplate()) continue;
    if (component->gameObject().activeInHierarchy()) return component;
    if (!first) first = component;
  }
  return first;
}

void RegisterEngineCommands(Engine& engine) {
  Console& console = engine.console();
  // Turns a plain handler function into a console handler. The function pointer is captured by
  // value because the result outlives this call; the engine is held by reference, so it must exist
  // for as long as the commands can run.
  auto bind = [&engine](Reply (*handler)(Engine&, const std::string&)) {
    return [&engine, handler](const std::string& args) { return handler(engine, args); };
  };
  console.Register("advance", "advance SECONDS", bind(Advance));
  console.Register("frames", "frames N", bind(Frames));
  console.Register("scene", "scene", bind(Scene));
  console.Register("load", "load INDEX|NAME", bind(Load));
  console.Register("press", "press Class.Operation [ARG]", bind(Press));
  console.Register("call", "call [PATH] Class.Operation [ARG]", bind(Call));
  console.Register("get", "get [PATH] Class.field[.N] | get object:PATH", bind(Get));
  console.Register("pref", "pref KEY", bind(Pref));
  // Verbatim, so that a string value keeps its spaces and any '#', which would otherwise start a
  // comment.
  console.Register("pref-set", "pref-set KEY int|float|string VALUE", bind(PrefSet), true);
  console.Register("net", "net on|off", bind(Net));
  console.Register("device", "device memory MB | device model NAME | device safe-area [L T R B]",
                   bind(DeviceCommand));
  console.Register("log", "log", bind(Log));
  console.Register("expect", "expect COMMAND == VALUE", bind(Expect), true);
}

}  // namespace engine
