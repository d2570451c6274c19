#include "platform/input/InputCommands.h"

#include <fmt/format.h>

#include <sstream>

#include "platform/console/Console.h"
#include "platform/input/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace engine {
namespace {

using Reply = ConsoleReply;

// A console swipe drags this far along its axis, in screen heights: well past the threshold.
constexpr float kConsoleSwipeLength = 0.3f;
constexpr int kConsoleSwipeSteps = 6;
constexpr float kGravity = 9.81f;  // m/s²

// "X Y" as screen fractions 0..1; false when they are not two numbers in range.
bool ParsePoint(std::istringstream& in, glm::vec2& point) {
  if (!(in >> point.x >> point.y)) return false;
  // Both edges count as on the screen: 0 and 1 pass, 1.01 does not.
  return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y <= 1;
}

Reply Finger(Input& input, const std::string& args) {
  std::istringstream in(args);
  std::string word;
  in >> word;
  if (word == "down") {
    glm::vec2 at{0.5f, 0.5f};  // the centre unless a point follows
    std::string extra;
    if ((in >> std::ws, !in.eof()) && (!ParsePoint(in, at) || (in >> extra))) {
      return Reply::Error("finger: usage: finger down [X Y] (X, Y from 0 to 1), got \"" + args +
                          "\"");
    }
    if (!input.PointerHeld(Input::kMainPointer)) input.PointerDown(at);
    return Reply::Ok();
  }
  if (word == "move") {
    glm::vec2 to;
    std::string extra;
    if (!ParsePoint(in, to) || (in >> extra)) {
      return Reply::Error("finger: usage: finger move X Y (X, Y from 0 to 1), got \"" + args +
                          "\"");
    }
    input.PointerMove(to);  // with no finger down, the mouse moves over the window
    return Reply::Ok();
  }
  if (args == "up") {
    if (auto at = input.PointerPosition(Input::kMainPointer)) {
      if (auto fault = input.PointerUp(*at)) return Reply::Error(*fault);
    }
    return Reply::Ok();
  }
  return Reply::Error("finger: expected down or up, got \"" + args + "\"");
}

// The whole drag as an offset in screen fractions, y growing downwards. On a 1600 by 800 screen
// along_x is 0.3 * 800 / 1600 = 0.15, which is 240 across, the same length as 0.3 of the height.
std::optional<glm::vec2> SwipeStep(const std::string& direction, glm::vec2 screen) {
  // The drag runs a fixed share of the screen height, whichever axis it is on.
  const float along_x = kConsoleSwipeLength * screen.y / screen.x;
  if (direction == "left") return glm::vec2(-along_x, 0);
  if (direction == "right") return glm::vec2(along_x, 0);
  if (direction == "up") return glm::vec2(0, -kConsoleSwipeLength);
  if (direction == "down") return glm::vec2(0, kConsoleSwipeLength);
  return std::nullopt;
}

Reply Swipe(Input& input, const std::string& args) {
  std::istringstream in(args);
  glm::vec2 start;
  std::string direction;
  const bool parsed = ParsePoint(in, start) && (in >> direction);
  const auto drag = parsed ? SwipeStep(direction, input.screenSize()) : std::nullopt;
  if (!drag) {
    return Reply::Error("swipe: usage: swipe X Y left|right|up|down (X, Y from 0 to 1), got \"" +
                        args + "\"");
  }
  if (auto at = input.PointerPosition(Input::kMainPointer)) input.PointerUp(*at);
  input.PointerDown(start);
  for (int step = 1; step <= kConsoleSwipeSteps; ++step) {
    input.PointerMove(start + *drag * (static_cast<float>(step) / kConsoleSwipeSteps));
  }
  if (auto fault = input.PointerUp(start + *drag)) return Reply::Error(*fault);
  return Reply::Ok();
}

Reply Click(Input& input, const std::string& args) {
  std::istringstream in(args);
  glm::vec2 point;
  std::string extra;
  if (!ParsePoint(in, point) || (in >> extra)) {
    return Reply::Error("click: usage: click X Y (X, Y from 0 to 1), got \"" + args + "\"");
  }
  const UiHit hit = input.ui().HitTest(point * input.screenSize());
  if (auto at = input.PointerPosition(Input::kMainPointer)) input.PointerUp(*at);
  input.PointerDown(point);
  std::string clicked;
  if (auto fault = input.PointerUp(point, &clicked)) return Reply::Error(*fault);
  if (!clicked.empty()) return Reply::Ok(clicked);
  if (hit.field) return Reply::Ok(hit.field->gameObject().Path());
  if (hit.slider) return Reply::Ok(hit.slider->gameObject().Path());
  if (hit.target)
    return Reply::Error("click: nothing clickable there (" + hit.blocked_by + " is on top)");
  return Reply::Error(fmt::format("click: nothing on the screen at {} {}", point.x, point.y));
}

Reply Type(Input& input, const std::string& args) {
  InputField* field = input.ui().focused();
  if (!field) return Reply::Error("type: no input field has the focus (click one first)");
  field->TypeText(args);
  // Read back from the field after typing, not an echo of the arguments.
  return Reply::Ok(field->text);
}

// "ok X Y": the centre of a shown element as screen fractions, where a finger would tap it.
Reply Locate(Input& input, const std::string& args) {
  const std::optional<UiRect> rect = input.ui().Locate(args);
  if (!rect) return Reply::Error("locate: no shown element is named \"" + args + "\"");
  const glm::vec2 centre = (rect->min + rect->size * 0.5f) / input.screenSize();
  return Reply::Ok(fmt::format("{:.4f} {:.4f}", centre.x, centre.y));
}

// A finger's tap on the centre of a shown element, through hit testing as any tap: what lies on
// top of it takes the tap, or refuses it.
Reply Tap(Input& input, const std::string& args) {
  const std::optional<UiRect> rect = input.ui().Locate(args);
  if (!rect) return Reply::Error("tap: no shown element is named \"" + args + "\"");
  const glm::vec2 centre = (rect->min + rect->size * 0.5f) / input.screenSize();
  Reply clicked = Click(input, fmt::format("{} {}", centre.x, centre.y));
  if (!clicked.ok) {
    const std::string why = clicked.value.substr(clicked.value.rfind("click: ", 0) == 0 ? 7 : 0);
    return Reply::Error("tap " + args + ": " + why);
  }
  return clicked;
}

// The tilt sensor reads the phone tilted sideways by X (-1 left edge down .. 1 right edge down),
// as a phone with its sensor reports it; bare, the tilt the game reads ("none" with no sensor).
Reply Tilt(Input& input, const std::string& args) {
  if (args.empty()) {
    return Reply::Ok(input.HasTiltSensor() ? fmt::format("{}", input.Tilt()) : "none");
  }
  std::istringstream in(args);
  float sideways = 0.0f;
  std::string extra;
  if (!(in >> sideways) || (in >> extra) || sideways < -1.0f || sideways > 1.0f) {
    return Reply::Error("tilt: usage: tilt X (X from -1 to 1), got \"" + args + "\"");
  }
  input.SetAcceleration({sideways * kGravity, 0.0f, 0.0f});
  return Reply::Ok();
}

Reply HapticsCount(const Haptics& haptics) { return Reply::Ok(std::to_string(haptics.pulses())); }

}  // namespace

void RegisterInputCommands(Console& console, Input& input,
                           std::function<const Haptics&()> haptics) {
  auto bind = [&input](Reply (*handler)(Input&, const std::string&)) {
    return [&input, handler](const std::string& args) { return handler(input, args); };
  };
  console.Register("finger", "finger down [X Y]|move X Y|up", bind(Finger));
  console.Register("swipe", "swipe X Y left|right|up|down", bind(Swipe));
  console.Register("click", "click X Y", bind(Click));
  console.Register("type", "type TEXT", bind(Type), true);
  console.Register("locate", "locate NAME|PATH", bind(Locate), true);
  console.Register("tap", "tap NAME|PATH", bind(Tap), true);
  console.Register("tilt", "tilt [X]", bind(Tilt));
  console.Register("haptics", "haptics", [haptics = std::move(haptics)](const std::string&) {
    return HapticsCount(haptics());
  });
}

}  // namespace engine
