#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bots/OverloadBot.h"
#include "minigames/overload/Gamemanager.h"
#include "minigames/overload/dropmanager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"
#include "support/HeadlessGame.h"

// The shipped overload levels, loaded from the console on a headless game.
class OverloadScene : public testing::Test {
 protected:
  static constexpr int kFirstPickup = 7;  // 12-seat buses, 20 waiting
  static constexpr int kFirstDrop = 8;    // 6-seat buses
  static constexpr int kBigPickup = 13;   // a 25-seat first bus, 56 waiting
  static constexpr int kLastDrop = 18;    // a car every 3 s
  static constexpr int kLastLevel = 18;

  void SetUp() override { ASSERT_FALSE(game_.engine().Boot().has_value()); }

  // Loads a level and starts it as its start panel's button does.
  void Start(int index) {
    game_.Ok("load " + std::to_string(index));
    game_.Ok("frames 2");
    if (Gamemanager::Instance) {
      Gamemanager::Instance->menu();
    } else if (dropmanager::calls) {
      dropmanager::calls->menu();
    }
  }

  // Plays frames until `done` holds, at most `seconds` of game time; true when it held.
  template <class Done>
  bool Until(Done done, double seconds = 30.0) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      if (done()) return true;
      game_.engine().RunFrames(1);
    }
    return done();
  }

  // Pick-up: waits for the current bus to stand at the stop.
  bool AtStop() {
    return Until([] {
      return Gamemanager::Instance && Gamemanager::Instance->movepeople &&
             !Gamemanager::Instance->movebus;
    });
  }

  // Holds until the current bus has taken `n` seats (fillers included), then lifts.
  bool BoardUntil(int n) {
    game_.Ok("finger down");
    const bool got = Until([n] { return Gamemanager::Instance->count >= n; }, 10);
    game_.Ok("finger up");
    game_.Ok("frames 1");  // the lift is seen in the next frame
    return got;
  }

  std::string Caption() {
    engine::GameObject* caption = world().FindByName("leveltext", true);
    auto* text = caption ? caption->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no caption)";
  }

  engine::World& world() { return game_.engine().world(); }
  engine::SceneManager& scenes() { return game_.engine().scenes(); }
  int Loads() { return scenes().loads(); }

  HeadlessGame game_;
};
