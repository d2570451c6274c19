#include <SDL.h>
#include <gtest/gtest.h>

#include "../ui/UiTestScene.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

// SDL's events as a window delivers them, fed straight to the translation (no display needed).
struct SdlEvents : ::testing::Test {
  UiTestScene scene;
  engine::Input input{scene.world};
  engine::SdlInput sdl{input};

  // Touch positions are fractions of the window. At this size 0.25, 0.25 is 480 by 270 pixels,
  // which falls inside the 960 by 540 elements used below.
  void SetUp() override { input.SetScreenSize({1920, 1080}); }

  // The id is what tells fingers apart, so a down and its up must carry the same one.
  void Finger(Uint32 type, long long id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    sdl.Handle(event);
  }
  void Key(Uint32 type, const char* name, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = SDL_GetKeyFromName(name);
    event.key.repeat = repeat ? 1 : 0;
    sdl.Handle(event);
  }
  void Typed(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed-size array, so the copy is bounded by that size and
    // always terminated.
    SDL_strlcpy(event.text.text, text, sizeof(event.text.text));
    sdl.Handle(event);
  }
};

// Two thumbs at once: each finger presses and clicks its own button; lifting one leaves the
// other's held, and a finger lifted off its button clicks nothing.
TEST_F(SdlEvents, EachFingerHoldsItsOwnButton) {
  engine::Button& play = scene.MakeButton("Play", {0, 0}, {960, 540});
  engine::Button& gas = scene.MakeButton("Gas", {960, 540}, {960, 540});
  Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f);
  Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  EXPECT_TRUE(play.pressed);
  EXPECT_TRUE(gas.pressed);
  EXPECT_EQ(input.PointerPosition(1), glm::vec2(0.25f, 0.25f));
  EXPECT_EQ(input.PointerPosition(2), glm::vec2(0.9f, 0.9f));
  Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);  // one finger moving leaves the other where it is
  EXPECT_EQ(input.PointerPosition(1), glm::vec2(0.25f, 0.25f));
  Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
  EXPECT_EQ(scene.counter->clicks, 1);
  EXPECT_EQ(scene.counter->last, "Gas");
  EXPECT_FALSE(gas.pressed);
  EXPECT_TRUE(play.pressed);
  EXPECT_TRUE(input.PointerHeld());
  Finger(SDL_FINGERDOWN, 9, 0.9f, 0.9f);  // a new finger takes the number given back
  EXPECT_EQ(input.PointerPosition(2), glm::vec2(0.9f, 0.9f));
  Finger(SDL_FINGERUP, 9, 0.25f, 0.25f);  // slid off GAS onto Play: no click
  EXPECT_EQ(scene.counter->clicks, 1);
  EXPECT_TRUE(play.pressed) << "the other finger still holds it";
  Finger(SDL_FINGERUP, 7, 0.3f, 0.3f);
  EXPECT_EQ(scene.counter->clicks, 2);
  EXPECT_EQ(scene.counter->last, "Play");
  EXPECT_FALSE(input.PointerHeld());
  Finger(SDL_FINGERUP, 7, 0.3f, 0.3f);  // a lift seen twice clicks once
  EXPECT_EQ(scene.counter->clicks, 2);
}

TEST_F(SdlEvents, TypedTextGoesToTheFocusedFieldAndNotToTheActions) {
  auto& object = scene.Element("Name", {0, 0}, {960, 540});
  object.AddComponent<engine::Text>();
  auto& field = object.AddComponent<engine::InputField>();
  // A tap, down and up, gives the field its focus before any key is sent.
  Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 1, 0.1f, 0.1f);
  ASSERT_TRUE(field.focused);
  Key(SDL_KEYDOWN, "P");
  Typed("Pé");
  Key(SDL_KEYUP, "P");
  EXPECT_FALSE(input.Pressed(engine::InputAction::Pause));
  Key(SDL_KEYDOWN, "Backspace");
  Typed("ter");
  // Backspace removes é as one character although it takes two bytes in UTF-8: "Pé" becomes "P",
  // then "ter" makes "Pter".
  EXPECT_EQ(field.text, "Pter");
  Key(SDL_KEYDOWN, "Return");
  EXPECT_FALSE(field.focused);
  Key(SDL_KEYDOWN, "P");  // with no field focused the key pauses again
  EXPECT_TRUE(input.Pressed(engine::InputAction::Pause));
}

TEST_F(SdlEvents, ControllerEventsAndLostFocus) {
  SDL_Event event{};
  event.type = SDL_CONTROLLERBUTTONDOWN;
  event.cbutton.button = SDL_CONTROLLER_BUTTON_START;
  sdl.Handle(event);
  EXPECT_TRUE(input.Held(engine::InputAction::Pause));
  Key(SDL_KEYDOWN, "W");
  EXPECT_TRUE(input.Held(engine::InputAction::Throttle));
  // SDL_Event is a union, so it is cleared before reuse to keep the button event's bytes out of
  // the window event.
  event = {};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  sdl.Handle(event);  // the releases will never come: let go of everything
  EXPECT_FALSE(input.Held(engine::InputAction::Pause));
  EXPECT_FALSE(input.Held(engine::InputAction::Throttle));
}

}  // namespace
