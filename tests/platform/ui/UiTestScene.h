#pragma once

#include <string>

#include "../TestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTypes.h"

// Counts the clicks a button binding delivers, per button argument.
class ClickCounter : public engine::Component {
 public:
  std::string last;
  int clicks = 0;
  void Hit(const std::string& which) {
    last = which;
    ++clicks;
  }
};

// A canvas on a 1920x1080 reference and helpers to place elements on it.
struct UiTestScene : TestWorld {
  engine::GameObject& canvas = world.CreateObject("Canvas");
  engine::GameObject& counter_object = world.CreateObject("Counter");
  ClickCounter* counter = nullptr;

  UiTestScene() {
    engine::RegisterUiTypes(engine::Types());
    engine::Types().Register<ClickCounter>("ClickCounter").Operation("Hit", &ClickCounter::Hit);
    canvas.AddComponent<engine::Canvas>();
    // Bindings find their target by registered type: create it through the registry.
    counter_object.AddComponent(engine::Types().Create(*engine::Types().Find<ClickCounter>()));
    counter = counter_object.GetComponent<ClickCounter>();
  }

  // An element of `size` canvas units whose top-left corner is at `at` from the canvas's.
  engine::GameObject& Element(const std::string& name, glm::vec2 at, glm::vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject& object = world.CreateObject(name, parent ? parent : &canvas);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = rect.pivot = glm::vec2(0.0f);
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    return object;
  }
  engine::Button& MakeButton(const std::string& name, glm::vec2 at, glm::vec2 size,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& object = Element(name, at, size, parent);
    object.AddComponent<engine::UiImage>();
    auto& button = object.AddComponent<engine::Button>();
    button.onClick = {counter_object.ref(), "ClickCounter", "Hit", name, true};
    button.minTouchSize = 0;
    return button;
  }
};
