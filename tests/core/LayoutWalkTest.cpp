// Every panel of every scene laid out on the screen shapes players hold: a 16:9 phone, the tall
// 19.5:9 and 20:9 phones, and a 4:3 tablet. Each panel (the canvas itself, and every object the
// scene keeps switched off until its moment) is shown on its own over the scene as it starts;
// everything in it that takes a tap must be on screen, and every text must fit its box and the
// boxes around it, and be on screen too.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasLayout.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiImage.h"
#include "support/HeadlessGame.h"

namespace {

struct Shape {
  const char* name;
  glm::vec2 pixels;
};
constexpr Shape kShapes[] = {{"16:9", {1920, 1080}},
                             {"19.5:9", {2340, 1080}},
                             {"20:9", {2400, 1080}},
                             {"4:3", {2048, 1536}}};

// How far from the screen's edge a button or a text must stay: a rounded phone corner or a
// thumb's grip takes that much, fractions of the shorter side.
constexpr float kEdgeMargin = 0.005f;
// Slack for the whole-pixel rounding of text placement.
constexpr float kPixel = 1.0f;

bool Under(const engine::GameObject* object, const engine::GameObject* ancestor) {
  for (; object; object = object->parent()) {
    if (object == ancestor) return true;
  }
  return false;
}

bool UnderAnotherCanvas(const engine::GameObject& object) {
  for (const engine::GameObject* o = object.parent(); o; o = o->parent()) {
    if (o->GetComponent<engine::Canvas>()) return true;
  }
  return false;
}

bool TakesTaps(const engine::GameObject& object) {
  const auto* button = object.GetComponent<engine::Button>();
  return (button && button->enabled()) || object.GetComponent<engine::InputField>() ||
         object.GetComponent<engine::Slider>();
}

bool Inside(const engine::UiRect& inner, const engine::UiRect& outer, float slack) {
  return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
         inner.max().x <= outer.max().x + slack && inner.max().y <= outer.max().y + slack;
}

// A backdrop: spreads over the whole screen, so no edge is its own.
bool CoversScreen(const engine::UiRect& rect, glm::vec2 screen) {
  return rect.min.x <= 0 && rect.min.y <= 0 && rect.max().x >= screen.x && rect.max().y >= screen.y;
}

std::string Format(const engine::UiRect& r) {
  return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.min.x, r.min.y, r.max().x, r.max().y);
}

class LayoutWalk {
 public:
  explicit LayoutWalk(engine::World& world) : world_(world) {}

  // Each fault once per element and shape, as "SHAPE PATH: what".
  std::vector<std::string> Faults(const std::string& scene) {
    faults_.clear();
    for (engine::Canvas* canvas : world_.ComponentsOfType<engine::Canvas>()) {
      if (UnderAnotherCanvas(canvas->gameObject())) continue;
      std::vector<engine::GameObject*> panels{&canvas->gameObject()};
      CollectHidden(canvas->gameObject(), panels);
      for (engine::GameObject* panel : panels) WalkPanel(scene, *panel);
    }
    std::vector<std::string> out;
    for (const auto& [key, line] : faults_) out.push_back(line);
    return out;
  }

 private:
  static void CollectHidden(engine::GameObject& object, std::vector<engine::GameObject*>& out) {
    for (engine::GameObject* child : object.children()) {
      if (child->GetComponent<engine::Canvas>()) continue;  // walked as its own canvas
      if (!child->activeSelf()) out.push_back(child);
      CollectHidden(*child, out);
    }
  }

  // Shows the panel and what holds it, without waking anything, lays it out on each shape and
  // puts everything back.
  void WalkPanel(const std::string& scene, engine::GameObject& panel) {
    engine::World::BuildScope quiet(world_);
    std::vector<engine::GameObject*> shown;
    for (engine::GameObject* o = &panel; o; o = o->parent()) {
      if (!o->activeSelf()) {
        o->SetActive(true);
        shown.push_back(o);
      }
    }
    for (const Shape& shape : kShapes) {
      const std::vector<engine::UiNode> nodes = engine::LayoutCanvases(world_, shape.pixels);
      std::map<const engine::GameObject*, const engine::UiNode*> by_object;
      for (const engine::UiNode& node : nodes) by_object[node.object] = &node;
      for (const engine::UiNode& node : nodes) {
        if (Under(node.object, &panel)) Check(scene, shape, node, by_object);
      }
    }
    for (engine::GameObject* o : shown) o->SetActive(false);
  }

  void Check(const std::string& scene, const Shape& shape, const engine::UiNode& node,
             const std::map<const engine::GameObject*, const engine::UiNode*>& by_object) {
    const float margin = kEdgeMargin * std::min(shape.pixels.x, shape.pixels.y);
    const engine::UiRect screen{glm::vec2(margin), shape.pixels - 2.0f * margin};
    const std::string where = fmt::format("{} {}:{}", shape.name, scene, node.object->Path());
    if (TakesTaps(*node.object) && !CoversScreen(node.rect, shape.pixels) &&
        !Inside(node.rect, screen, 0)) {
      Fault(where, "taps", fmt::format("takes taps at {} off the screen", Format(node.rect)));
    }
    const auto* text = node.object->GetComponent<engine::Text>();
    if (!text || !text->enabled() || text->text.empty()) return;
    const engine::TextStyle style = engine::TextStyleFor(*text, node);
    const auto size = engine::MeasureText(fonts_, text->text, style);
    if (!size) return;
    const engine::UiRect drawn = engine::PlaceText(*text, node, *size);
    if (!Inside(drawn, screen, 0)) {
      Fault(where, "text-screen",
            fmt::format("\"{}\" drawn at {} off the screen", text->text, Format(drawn)));
    }
    if (size->x > node.rect.size.x + kPixel || size->y > node.rect.size.y + kPixel) {
      Fault(where, "text-box",
            fmt::format("\"{}\" needs {:.0f}x{:.0f} px, its box is {:.0f}x{:.0f}", text->text,
                        size->x, size->y, node.rect.size.x, node.rect.size.y));
    }
    // The nearest drawn box around it (a button, a card) holds it too.
    for (const engine::GameObject* o = node.object->parent(); o; o = o->parent()) {
      if (!o->GetComponent<engine::UiImage>()) continue;
      auto found = by_object.find(o);
      if (found == by_object.end()) break;
      if (!CoversScreen(found->second->rect, shape.pixels) &&
          !Inside(drawn, found->second->rect, -kPixel)) {
        Fault(where, "text-parent",
              fmt::format("\"{}\" drawn at {} spills out of {} at {}", text->text, Format(drawn),
                          o->name(), Format(found->second->rect)));
      }
      break;
    }
  }

  void Fault(const std::string& where, const char* kind, const std::string& what) {
    faults_.emplace(where + "|" + kind, where + ": " + what);
  }

  engine::World& world_;
  engine::FontLibrary fonts_;
  std::map<std::string, std::string> faults_;
};

TEST(LayoutWalkTest, EveryPanelOfEverySceneFitsEveryScreenShape) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("pref-set FirstLaunch int 0");
  std::vector<std::string> faults;
  for (const engine::SceneEntry& entry : game.engine().scenes().table()) {
    SCOPED_TRACE(entry.name);
    game.Ok("load " + entry.name);
    game.Ok("frames 2");
    for (const std::string& fault : LayoutWalk(game.engine().world()).Faults(entry.name)) {
      faults.push_back(fault);
    }
  }
  std::string listed;
  for (const std::string& fault : faults) listed += fault + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << listed;
}

}  // namespace
