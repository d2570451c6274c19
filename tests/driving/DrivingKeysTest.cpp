// Every bound action from the keyboard and from the controller, as SDL delivers them, in the city,
// offroad and fun scenes: the driving five reach the bus's driving input, the HUD's own six run
// the operation their HUD button runs. The keys and buttons tried are the shipped bindings'
// (content/input/bindings.json), every one of them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../funmode/FunFixture.h"
#include "../offroad/OffroadFixture.h"
#include "CityFixture.h"
#include "core/GameMode.h"
#include "driving/Bus.h"
#include "driving/GameplaySoundController.h"
#include "driving/Player.h"
#include "funmode/PlayerFunMode.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/vehicle/VehicleKit.h"

namespace {

using State = std::map<std::string, bool>;

// One way to ask for an action: a key by SDL's name, or a controller button by SDL's name.
struct Device {
  std::string name;
  bool pad;
};

// Every key ("keys") and controller button ("gamepad") the shipped bindings give `action`, by
// SDL's names; an action the file binds to nothing fails the test.
std::vector<Device> BoundTo(const std::string& action) {
  static const nlohmann::json bindings = [] {
    std::ifstream file(ContentDir() / "input" / "bindings.json");
    return nlohmann::json::parse(file, nullptr, false);
  }();
  std::vector<Device> devices;
  for (const auto& [table, pad] : {std::pair{"keys", false}, std::pair{"gamepad", true}}) {
    if (!bindings.is_object() || !bindings.contains(table)) continue;
    const nlohmann::json& bound = bindings[table];
    if (!bound.contains(action)) continue;
    for (const std::string& name : bound[action].get<std::vector<std::string>>()) {
      devices.push_back({name, pad});
    }
  }
  EXPECT_FALSE(devices.empty()) << "\"" << action << "\" is bound to nothing";
  return devices;
}

// What each of the HUD's own actions does to the scene: the State entry its press flips.
struct HudAction {
  const char* action;
  const char* changes;
};
const std::vector<HudAction> kHudActions = {
    {"lights", "lights"}, {"indicatorLeft", "leftButton"}, {"indicatorRight", "rightButton"},
    {"hazard", "hazard"}, {"camera", "interior"},
};

// SDL's events into the game's input layer, one frame after each.
class SdlPresser {
 public:
  explicit SdlPresser(HeadlessGame& game) : game_(game), sdl_(game.engine().input()) {}

  void Set(const Device& device, bool down) {
    SDL_Event event{};
    if (device.pad) {
      event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
      event.cbutton.button =
          static_cast<Uint8>(SDL_GameControllerGetButtonFromString(device.name.c_str()));
    } else {
      event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      event.key.keysym.sym = SDL_GetKeyFromName(device.name.c_str());
    }
    sdl_.Handle(event);
    game_.Ok("frames 1");
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = static_cast<Uint8>(axis);
    event.caxis.value = value;
    sdl_.Handle(event);
    game_.Ok("frames 1");
  }

 private:
  HeadlessGame& game_;
  engine::SdlInput sdl_;
};

std::string Describe(const State& state) {
  std::string text;
  for (const auto& [name, on] : state) text += name + (on ? "=1 " : "=0 ");
  return text;
}

// The table run in one scene: `probe` reads the scene's state, `paused` its pause panel.
struct SceneKeys {
  HeadlessGame& game;
  std::function<State()> probe;
  std::function<bool()> paused;
  double pauseWait;  // seconds until the pause panel is up
  bool hasHorn;
  std::vector<std::string> without;  // the HUD actions the scene has no button for

  void CheckHudActions(SdlPresser& press) {
    for (const HudAction& bound : kHudActions) {
      const bool has = std::find(without.begin(), without.end(), bound.action) == without.end();
      for (const Device& device : BoundTo(bound.action)) {
        SCOPED_TRACE(std::string(bound.action) + " by " + device.name);
        const State before = probe();
        State expected = before;
        if (has) expected[bound.changes] = !expected[bound.changes];
        press.Set(device, true);
        press.Set(device, false);
        EXPECT_EQ(Describe(probe()), Describe(expected));
        press.Set(device, true);  // and back
        press.Set(device, false);
        game.Ok("advance 1.2");  // a blink runs out its last second
        EXPECT_EQ(Describe(probe()), Describe(before));
      }
    }
  }

  void CheckHorn(SdlPresser& press, const GameplaySoundController* sounds) {
    for (const Device& device : BoundTo("horn")) {
      SCOPED_TRACE(std::string("horn by ") + device.name);
      engine::AudioSource* horn = sounds ? sounds->Resolve(sounds->horn) : nullptr;
      press.Set(device, true);
      game.Ok("advance 0.5");
      if (hasHorn) {
        ASSERT_NE(horn, nullptr);
        EXPECT_TRUE(horn->isPlaying()) << "held";
      } else if (horn) {
        EXPECT_FALSE(horn->isPlaying());
      }
      press.Set(device, false);
      if (horn) {
        EXPECT_FALSE(horn->isPlaying()) << "let go";
      }
    }
  }

  void CheckPause(SdlPresser& press, const std::function<bool()>& drivable) {
    for (const Device& device : BoundTo("pause")) {
      SCOPED_TRACE(std::string("pause by ") + device.name);
      press.Set(device, true);
      press.Set(device, false);
      game.PlayClosingAds(pauseWait);  // the pause's interstitial closed as it shows
      EXPECT_TRUE(paused()) << "the pause panel is up";
      EXPECT_FALSE(drivable());
      press.Set(device, true);  // the same key resumes
      press.Set(device, false);
      game.Ok("advance 1");
      EXPECT_FALSE(paused());
      EXPECT_TRUE(drivable()) << "the bus is the player's again";
    }
  }
};

// The five driving actions reach the driving input by key, and by the controller's button,
// stick and triggers.
void CheckDrivingActions(HeadlessGame& game, SdlPresser& press) {
  const engine::DrivingInput& input = game.engine().world().services().vehicles->input;
  const struct {
    const char* action;
    std::function<bool(const engine::DrivingControls&)> asked;
  } actions[] = {
      {"throttle", [](const auto& c) { return c.throttle > 0.9f; }},
      {"brake", [](const auto& c) { return c.brake > 0.9f; }},
      {"steerLeft", [](const auto& c) { return c.steer < -0.9f; }},
      {"steerRight", [](const auto& c) { return c.steer > 0.9f; }},
      {"handbrake", [](const auto& c) { return c.handbrake; }},
  };
  for (const auto& a : actions) {
    for (const Device& device : BoundTo(a.action)) {
      SCOPED_TRACE(std::string(a.action) + " by " + device.name);
      press.Set(device, true);
      EXPECT_TRUE(a.asked(input.Combined()));
      press.Set(device, false);
      EXPECT_FALSE(a.asked(input.Combined()));
    }
  }
  const struct {
    SDL_GameControllerAxis axis;
    Sint16 value;
    std::function<bool(const engine::DrivingControls&)> asked;
  } axes[] = {
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, [](const auto& c) { return c.throttle > 0.9f; }},
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, [](const auto& c) { return c.brake > 0.9f; }},
      {SDL_CONTROLLER_AXIS_LEFTX, -32768, [](const auto& c) { return c.steer < -0.9f; }},
      {SDL_CONTROLLER_AXIS_LEFTX, 32767, [](const auto& c) { return c.steer > 0.9f; }},
  };
  for (const auto& a : axes) {
    SCOPED_TRACE(static_cast<int>(a.axis));
    press.Axis(a.axis, a.value);
    EXPECT_TRUE(a.asked(input.Combined()));
    press.Axis(a.axis, 0);
    EXPECT_FALSE(a.asked(input.Combined()));
  }
}

// The city and offroad buses: the game's Bus carries the lamps' switches.
State BusState(const engine::World& world, const engine::ObjectRef& spawned) {
  const Bus* bus = Bus::instance;
  engine::GameObject* object = world.Resolve(spawned);
  const Player* player = object ? object->GetComponent<Player>() : nullptr;
  engine::GameObject* interior = player ? world.Resolve(player->Interior) : nullptr;
  // The HUD's left button switches the lamps the bus calls its right ones (they sit on the
  // left of the model), and the other way round.
  return {{"lights", bus && bus->boolHeadLights},
          {"leftButton", bus && bus->boolRightIndicator},
          {"rightButton", bus && bus->boolLeftIndicator},
          {"hazard", bus && bus->boolAlertIndicator},
          {"interior", interior && interior->activeSelf()}};
}

class CityKeys : public CityScene {};

TEST_F(CityKeys, EveryBoundActionRunsItsHudOperationByKeyAndByControllerButton) {
  Load(static_cast<int>(GameMode::Career), 0);
  StartDriving();
  SdlPresser press(game_);
  SceneKeys keys{game_,
                 [&] { return BusState(world(), manager().spawnedBus); },
                 [&] { return Shown(manager().pauseMenu); },
                 0.6,
                 true,
                 {}};
  keys.CheckHudActions(press);
  keys.CheckHorn(press, GameplaySoundController::instance);
  keys.CheckPause(press, [&] { return Bus()->canControl; });
  CheckDrivingActions(game_, press);
}

TEST_F(CityKeys, TheHudKeysWaitForTheHud) {
  Load(static_cast<int>(GameMode::Career), 0);
  game_.Ok("advance 1");  // the opening line: no HUD yet
  SdlPresser press(game_);
  const State before = BusState(world(), manager().spawnedBus);
  // One device an action: a second press of a key that wrongly acted would undo the first.
  for (const char* action : {"lights", "indicatorLeft", "hazard", "camera", "pause"}) {
    const std::vector<Device> bound = BoundTo(action);
    if (bound.empty()) continue;
    press.Set(bound.front(), true);
    press.Set(bound.front(), false);
  }
  EXPECT_EQ(Describe(BusState(world(), manager().spawnedBus)), Describe(before));
  EXPECT_FALSE(Shown(manager().pauseMenu));
  game_.Ok("advance 1");
  EXPECT_FALSE(Shown(manager().pauseMenu)) << "no pause sequence was started";
}

class OffroadKeys : public OffroadScene {};

TEST_F(OffroadKeys, EveryBoundActionRunsItsHudOperationByKeyAndByControllerButton) {
  LoadLevel(0);
  StartDriving();
  SdlPresser press(game_);
  SceneKeys keys{game_,
                 [&] { return BusState(world(), manager().spawnedBus); },
                 [&] { return Shown(manager().pausedPanel); },
                 4.1,  // the cover, the interstitial, then the panel
                 true,
                 {}};
  keys.CheckHudActions(press);
  keys.CheckHorn(press, GameplaySoundController::instance);
  keys.CheckPause(press, [&] { return game_.engine().clock().timeScale() > 0; });
  CheckDrivingActions(game_, press);
}

class FunKeys : public FunScene {};

TEST_F(FunKeys, LightsCameraAndPauseRunTheirHudOperationsTheRestDrive) {
  Load();
  StartDriving();
  SdlPresser press(game_);
  auto probe = [&] {
    const PlayerFunMode* player = PlayerFunMode::instance;
    engine::GameObject* lights = player ? world().Resolve(player->HeadLights) : nullptr;
    engine::GameObject* interior = player ? world().Resolve(player->Interior) : nullptr;
    return State{{"lights", lights && lights->activeSelf()},
                 {"leftButton", false},
                 {"rightButton", false},
                 {"hazard", false},
                 {"interior", interior && interior->activeSelf()}};
  };
  SceneKeys keys{game_,
                 probe,
                 [&] { return Shown(manager().PausePanel); },
                 0.1,
                 false,  // the fun HUD has no horn, indicators or hazard
                 {"indicatorLeft", "indicatorRight", "hazard"}};
  keys.CheckHudActions(press);
  keys.CheckHorn(press, nullptr);
  keys.CheckPause(press, [&] { return game_.engine().clock().timeScale() > 0; });
  CheckDrivingActions(game_, press);
}

}  // namespace
