// The authored city scene as the menu hands it over: it loads in every mode it serves, spawns the
// chosen bus, and every reference the controller, its sounds and the bus templates rely on points
// at something of the right shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "driving/Bus.h"
#include "driving/GameplayManager.h"
#include "driving/GameplaySoundController.h"
#include "driving/Player.h"
#include "driving/drawPath.h"
#include "platform/animation/Animator.h"
#include "platform/animation/ClipParser.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Minimap.h"
#include "platform/render/Model.h"
#include "platform/render/ModelLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/window/SdlWindow.h"
#include "support/HeadlessGame.h"
#include "support/OffscreenGame.h"

namespace {

constexpr int kCityScene = 2;
constexpr int kBusCount = 7;

class CitySceneLoad : public testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(game_.engine().Boot().has_value()); }

  // Loads the city as the menu leaves it and plays the first frames.
  void Enter(int mode, int level = 0, int bus = 0) {
    game_.Ok("pref-set SelectedMode int " + std::to_string(mode));
    game_.Ok("pref-set SelectedLevel int " + std::to_string(level));
    game_.Ok("pref-set SelectedBus int " + std::to_string(bus));
    engine::log::ClearRecent();
    game_.Ok("load " + std::to_string(kCityScene));
    game_.Ok("advance 0.5");
    ASSERT_NE(GameplayManager::instance, nullptr);
  }

  engine::World& world() { return game_.engine().world(); }
  engine::GameObject* Resolve(const engine::ObjectRef& ref) { return world().Resolve(ref); }

  // The authored fields of `component` that name nothing, or hold an empty list or text.
  std::vector<std::string> Unset(const engine::Component& component) {
    const engine::TypeInfo* info = engine::Types().Find(std::type_index(typeid(component)));
    if (!info) return {"(type not registered)"};
    std::vector<std::string> unset;
    for (const engine::FieldInfo& field : info->fields) {
      if (!field.authored) continue;
      const engine::FieldValue value = field.get(component);
      bool fine = true;
      if (const auto* ref = std::get_if<engine::ObjectRef>(&value)) {
        fine = Resolve(*ref) != nullptr;
      } else if (const auto* refs = std::get_if<std::vector<engine::ObjectRef>>(&value)) {
        fine = !refs->empty() && std::all_of(refs->begin(), refs->end(),
                                             [this](auto r) { return Resolve(r) != nullptr; });
      } else if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
        fine = !texts->empty();
      } else if (const auto* line = std::get_if<std::string>(&value)) {
        fine = !line->empty();
      }
      if (!fine) unset.push_back(field.name);
    }
    return unset;
  }

  // Read from the clip file: an animator on a hidden object loads its clip when first shown.
  static bool ClipHasState(const engine::Animator& animator, const std::string& state) {
    auto clip = engine::LoadClipFile(ContentDir(), animator.clip, engine::Types());
    const auto* loaded = std::get_if<engine::AnimationClip>(&clip);
    return loaded && loaded->FindState(state);
  }

  std::vector<std::string> LoggedErrors() {
    std::vector<std::string> errors;
    for (const std::string& line : engine::log::Recent()) {
      if (line.find("error") != std::string::npos) errors.push_back(line);
    }
    return errors;
  }

  HeadlessGame game_;
};

// --- every mode the scene serves ---------------------------------------------------------------

struct ModeCase {
  int mode;
  int level;
  int bus;
};

class CitySceneLoadMode : public CitySceneLoad, public testing::WithParamInterface<ModeCase> {};

TEST_P(CitySceneLoadMode, LoadsCleanlyAndSpawnsTheChosenBusAtTheSpawnPoint) {
  const ModeCase c = GetParam();
  Enter(c.mode, c.level, c.bus);
  EXPECT_EQ(LoggedErrors(), std::vector<std::string>{});
  GameplayManager& manager = *GameplayManager::instance;

  engine::GameObject* bus = Resolve(manager.spawnedBus);
  ASSERT_NE(bus, nullptr);
  EXPECT_TRUE(bus->activeInHierarchy());
  EXPECT_FALSE(bus->InTemplate());
  EXPECT_EQ(bus->tag(), "Player");
  engine::GameObject* original = Resolve(manager.busTemplates.at(c.bus));
  ASSERT_NE(original, nullptr);
  EXPECT_FALSE(original->activeSelf()) << "the template itself stays hidden";
  EXPECT_EQ(bus->name().rfind(original->name(), 0), 0u) << bus->name();

  // The clone's own parts, not the template's: the door passengers walk to moves with it.
  auto* behaviour = bus->GetComponent<Bus>();
  ASSERT_NE(behaviour, nullptr);
  engine::GameObject* door = behaviour->Door();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->tag(), "Door");
  EXPECT_EQ(door->parent(), bus);
}

INSTANTIATE_TEST_SUITE_P(Modes, CitySceneLoadMode,
                         testing::Values(ModeCase{1, 0, 0}, ModeCase{1, 14, 6}, ModeCase{2, 7, 3},
                                         ModeCase{4, 0, 1}, ModeCase{5, 4, 5}, ModeCase{6, 2, 2}),
                         [](const auto& param_info) {
                           return "Mode" + std::to_string(param_info.param.mode) + "Level" +
                                  std::to_string(param_info.param.level) + "Bus" +
                                  std::to_string(param_info.param.bus);
                         });

// --- what the controller and its sounds are given ------------------------------------------------

TEST_F(CitySceneLoad, EveryControllerAndSoundFieldNamesSomething) {
  Enter(1);
  EXPECT_EQ(Unset(*GameplayManager::instance), std::vector<std::string>{});
  ASSERT_NE(GameplaySoundController::instance, nullptr);
  EXPECT_EQ(Unset(*GameplaySoundController::instance), std::vector<std::string>{});
}

TEST_F(CitySceneLoad, ContentListsCoverWhatTheControllerDraws) {
  Enter(1);
  const GameplayManager& m = *GameplayManager::instance;
  EXPECT_EQ(m.storyTextsList.size(), 15u);  // one line per Career level
  EXPECT_GE(m.randomTextsList.size(), 7u);
  EXPECT_GE(m.RandomAudioClips.size(), 7u);
  EXPECT_EQ(m.passengerAudioClips.size(), 3u);
  EXPECT_EQ(m.BGAudioClips.size(), 3u);
  EXPECT_EQ(m.pickDropLevels.size(), 15u);
  EXPECT_EQ(m.parkingLevels.size(), 15u);
  EXPECT_EQ(m.highwayLevels.size(), 15u);
  EXPECT_EQ(m.busTemplates.size(), static_cast<size_t>(kBusCount));
  EXPECT_EQ(m.multiplayerOpponents.size(), 3u);
  EXPECT_EQ(m.dropOffPassengers.size(), 2u);
  EXPECT_EQ(m.truckURL.rfind("https://", 0), 0u) << m.truckURL;

  // Every clip the lists and the scene's sources name is one the game synthesizes.
  const engine::ClipLibrary clips;
  std::vector<std::string> named = m.RandomAudioClips;
  named.insert(named.end(), m.passengerAudioClips.begin(), m.passengerAudioClips.end());
  named.insert(named.end(), m.BGAudioClips.begin(), m.BGAudioClips.end());
  for (engine::AudioSource* source : world().ComponentsOfType<engine::AudioSource>()) {
    named.push_back(source->clip);
  }
  for (const std::string& clip : named) EXPECT_TRUE(clips.Has(clip)) << clip;
}

TEST_F(CitySceneLoad, PanelsTheControllerReachesByParentOrChildAreThere) {
  Enter(1);
  const GameplayManager& m = *GameplayManager::instance;
  // The opening and ambient texts are shown and hidden through their parent panels.
  for (const auto* text : {&m.storyText, &m.randomText}) {
    engine::GameObject* object = Resolve(*text);
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->parent(), nullptr);
    EXPECT_NE(object->parent(), Resolve(m.mainCanvas)) << object->Path();
  }
  // Child 0 of each minimap panel is a camera drawing the map layer, led by a Minimap.
  for (const auto* map : {&m.cityMap, &m.offroadMap}) {
    engine::GameObject* panel = Resolve(*map);
    ASSERT_NE(panel, nullptr);
    engine::GameObject* holder = panel->child(0);
    ASSERT_NE(holder, nullptr) << panel->Path();
    EXPECT_NE(holder->GetComponent<engine::Minimap>(), nullptr) << holder->Path();
    auto* camera = holder->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr) << holder->Path();
    const auto& layers = camera->cullingMask;
    EXPECT_NE(std::find(layers.begin(), layers.end(), "MiniMap"), layers.end());
  }
  // Cinematics and menus play these states by name.
  const std::pair<const engine::ObjectRef*, const char*> states[] = {
      {&m.blackOverlay, "Overlay On"}, {&m.blackOverlay, "Overlay Off"},
      {&m.loadingBar, "Loading Bar"},  {&m.loadingScreen, "Menu On"},
      {&m.loadingScreen, "Menu Off"},  {&m.winMenu, "Menu On"},
      {&m.failMenu, "Menu On"},        {&m.pauseMenu, "Menu Off"}};
  for (const auto& [ref, state] : states) {
    engine::GameObject* object = Resolve(*ref);
    ASSERT_NE(object, nullptr) << state;
    auto* animator = object->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr) << object->Path();
    EXPECT_TRUE(ClipHasState(*animator, state)) << object->Path() << " " << state;
  }
}

// --- the seven bus templates ---------------------------------------------------------------------

TEST_F(CitySceneLoad, EveryBusTemplateIsCompleteAndHidden) {
  Enter(1);
  const GameplayManager& m = *GameplayManager::instance;
  float last_top_speed = 0.0f;
  for (int i = 0; i < kBusCount; ++i) {
    SCOPED_TRACE("bus " + std::to_string(i));
    engine::GameObject* bus = Resolve(m.busTemplates.at(i));
    ASSERT_NE(bus, nullptr);
    EXPECT_FALSE(bus->activeSelf());
    EXPECT_EQ(bus->tag(), "Player");
    EXPECT_EQ(bus->layer(), "Vehicle");
    for (const auto* component : std::initializer_list<const engine::Component*>{
             bus->GetComponent<Bus>(), bus->GetComponent<Player>()}) {
      ASSERT_NE(component, nullptr);
      EXPECT_EQ(Unset(*component), std::vector<std::string>{});
    }
    const Bus& lamps = *bus->GetComponent<Bus>();
    for (const engine::ObjectRef& group :
         {lamps.leftIndicators, lamps.rightIndicators, lamps.headLights}) {
      EXPECT_FALSE(Resolve(group)->activeSelf()) << Resolve(group)->Path();
      EXPECT_EQ(Resolve(group)->parent(), bus);
    }
    const Player& player = *bus->GetComponent<Player>();
    EXPECT_FALSE(Resolve(player.Interior)->activeSelf());
    EXPECT_FALSE(Resolve(player.Explosion)->activeSelf());

    auto* vehicle = bus->GetComponent<engine::VehicleController>();
    ASSERT_NE(vehicle, nullptr);
    EXPECT_GT(vehicle->maxspeed, last_top_speed) << "later buses are faster";
    last_top_speed = vehicle->maxspeed;
    for (const std::string& wheel : vehicle->wheelNames) {
      bool found = false;
      for (const engine::GameObject* child : bus->children()) found |= child->name() == wheel;
      EXPECT_TRUE(found) << wheel;
    }
    auto* door = bus->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(door, nullptr);
    EXPECT_TRUE(ClipHasState(*door, "open"));
  }
}

// --- the driving screen on three screen shapes --------------------------------------------------

struct ScreenCase {
  const char* name;
  int width, height;
};

// The HUD drawn through SDL's offscreen driver after the engine is started; the frames are kept
// as PNGs in the temporary folder for a look by eye.
class CityHudLayout : public testing::TestWithParam<ScreenCase> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window_ = engine::SdlWindow::Open("busgame test", GetParam().width, GetParam().height);
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context";
    engine::EngineConfig config = HeadlessGame::DefaultConfig();
    config.window = window_.get();
    game_.emplace(config);
    ASSERT_FALSE(game_->engine().Boot().has_value());
  }

  // The centre part of a HUD element, as frame fractions: authored at `offset` canvas units from
  // the screen corner `corner` (0 or 1 on each axis), `size` units square.
  struct Box {
    float x0, y0, x1, y1;
  };
  Box Element(glm::vec2 corner, glm::vec2 offset, float size) {
    const glm::vec2 screen(GetParam().width, GetParam().height);
    const auto* canvas =
        game_->engine().world().FindByName("Canvas")->GetComponent<engine::Canvas>();
    const float scale = canvas->ScaleFactor(screen);
    const glm::vec2 centre = corner * screen + offset * scale;
    const float half = size * 0.3f * scale;  // the middle 60%, clear of corners and captions
    return {(centre.x - half) / screen.x, (centre.y - half) / screen.y,
            (centre.x + half) / screen.x, (centre.y + half) / screen.y};
  }
  template <class Match>
  double ShareIn(const engine::Image& image, Box b, Match match) {
    return Share(image, b.x0, b.y0, b.x1, b.y1, match);
  }

  const LeakCheckPause pause_;
  std::unique_ptr<engine::SdlWindow> window_;
  std::optional<HeadlessGame> game_;
};

TEST_P(CityHudLayout, ButtonsAndPedalsStayInTheirCorners) {
  game_->Ok("pref-set SelectedMode int 1");
  game_->Ok("pref-set SelectedLevel int 2");  // a day level: no rain over the buttons
  game_->Ok("load 2");
  game_->Ok("advance 4.5");
  game_->Ok("press GameplayManager.StartEngine");
  game_->Ok("advance 3");
  const auto file = std::filesystem::temp_directory_path() /
                    (std::string("busgame_city_hud_") + GetParam().name + ".png");
  ASSERT_FALSE(game_->engine().Screenshot(file).has_value());
  const engine::Image shot = game_->engine().renderer().ReadFrame();

  const Rgb pause_grey{0x57, 0x65, 0x74}, radio_purple{0x9b, 0x59, 0xb6};
  // The pause button's left half (its symbol sits in the middle) and the radio's right half.
  Box pause = Element({0, 0}, {48, 48}, 76);
  pause.x1 = (pause.x0 + pause.x1) / 2;
  Box radio = Element({1, 0}, {-48, 48}, 76);
  radio.x0 = (radio.x0 + radio.x1) / 2;
  EXPECT_GT(ShareIn(shot, pause, [&](Rgb c) { return Near(c, pause_grey); }), 0.6);
  EXPECT_GT(ShareIn(shot, radio, [&](Rgb c) { return Near(c, radio_purple); }), 0.6);
  // The gas pedal is see-through green over the road, bottom right; its caption in the middle.
  Box gas = Element({1, 1}, {-110, -130}, 160);
  gas.y1 = (gas.y0 + gas.y1) / 2 - 0.02f;
  EXPECT_GT(ShareIn(shot, gas, [](Rgb c) { return c.g > c.r + 40 && c.g > c.b + 20; }), 0.6);
}

INSTANTIATE_TEST_SUITE_P(Screens, CityHudLayout,
                         testing::Values(ScreenCase{"Wide", 640, 360},
                                         ScreenCase{"Tablet", 480, 360},
                                         ScreenCase{"TallPhone", 780, 360}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace

namespace {

// Every Career, Parking and Highway level draws its route on the minimap when it is shown: a line
// on the minimap's layer from the bus's spawn point to the level's finish.
TEST_F(CitySceneLoad, EveryLevelDrawsItsRouteOnTheMinimap) {
  Enter(1);
  const float kNear = 8.0f;  // metres: a start on the kerb lane, an end over the finish
  for (const char* group : {"PickDropLevels", "ParkingLevels", "HighwayLevels"}) {
    for (int level = 0; level < 15; ++level) {
      const std::string root_path = std::string(group) + "/Level " + std::to_string(level);
      SCOPED_TRACE(root_path);
      engine::GameObject* root = world().FindByPath(root_path);
      ASSERT_NE(root, nullptr);
      const bool was_shown = root->activeSelf();
      root->SetActive(true);
      game_.Ok("frames 1");
      engine::GameObject* route = world().FindByPath(root_path + "/Route");
      auto* path = route ? route->GetComponent<drawPath>() : nullptr;
      ASSERT_NE(path, nullptr) << "no route";
      engine::GameObject* line_object = Resolve(path->lineObject);
      ASSERT_NE(line_object, nullptr) << "no line drawn";
      EXPECT_EQ(line_object->layer(), "MiniMap");
      const auto* line = line_object->GetComponent<engine::LineRenderer>();
      ASSERT_GE(line->positions.size(), 2u);
      auto flat = [](glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
      };
      const glm::vec3 spawn = root->child(1)->transform().position();
      const glm::vec3 finish = world().FindByPath(root_path + "/Finish")->transform().position();
      EXPECT_LT(flat(line->positions.front(), spawn), kNear);
      EXPECT_LT(flat(line->positions.back(), finish), kNear);
      root->SetActive(was_shown);
    }
  }
}

}  // namespace

namespace {

// Does the segment cross the box? Both in the box's object's local units.
bool SegmentCrossesBox(glm::vec3 a, glm::vec3 b, glm::vec3 centre, glm::vec3 half) {
  float enter = 0.0f, leave = 1.0f;
  for (int axis = 0; axis < 3; ++axis) {
    const float from = a[axis] - centre[axis], along = b[axis] - a[axis];
    if (std::abs(along) < 1e-6f) {
      if (std::abs(from) > half[axis]) return false;
      continue;
    }
    float t0 = (-half[axis] - from) / along, t1 = (half[axis] - from) / along;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

bool OnABody(const engine::GameObject* object) {
  for (; object; object = object->parent()) {
    if (object->GetComponent<engine::Rigidbody>()) return true;
  }
  return false;
}

bool UnderAny(const engine::GameObject* object, const std::string& prefix) {
  for (; object; object = object->parent()) {
    if (object->Path().rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// Whether the object stands in the street while `level` is played: the shown city, or the level.
bool StandsIn(const engine::GameObject& object, const std::string& level) {
  if (UnderAny(&object, level + "/")) return true;
  if (!object.activeInHierarchy()) return false;
  // Another level's things are shown only in its own.
  return !UnderAny(&object, "PickDropLevels/") && !UnderAny(&object, "HighwayLevels/") &&
         !UnderAny(&object, "ParkingLevels/");
}

// The first fixed thing of the street (a wall, a pump, a canopy post: a bodiless solid box
// collider, or a part of a fixed object's model) between the two points, by its path; "" when
// the view is clear.
std::string BlockedBy(engine::World& world, const std::string& level, glm::vec3 from,
                      glm::vec3 to) {
  for (const engine::BoxCollider* box : world.ComponentsOfType<engine::BoxCollider>()) {
    const engine::GameObject& object = box->gameObject();
    if (box->isTrigger || !box->enabled() || OnABody(&object) || !StandsIn(object, level)) {
      continue;
    }
    const engine::Transform& t = object.transform();
    if (SegmentCrossesBox(t.InverseTransformPoint(from), t.InverseTransformPoint(to), box->center,
                          box->size * 0.5f)) {
      return object.Path();
    }
  }
  engine::ModelLibrary& models = *world.services().models;
  for (const engine::MeshRenderer* shown : world.ComponentsOfType<engine::MeshRenderer>()) {
    const engine::GameObject& object = shown->gameObject();
    const engine::Model* model = models.Find(shown->model);
    if (!model || OnABody(&object) || !StandsIn(object, level)) continue;
    const engine::Transform& t = object.transform();
    for (const engine::ModelPart& part : model->parts) {
      if (!shown->part.empty() && part.name != shown->part) continue;
      const glm::quat into_part = glm::inverse(glm::quat(glm::radians(part.rotation)));
      const glm::vec3 a = into_part * (t.InverseTransformPoint(from) - part.position);
      const glm::vec3 b = into_part * (t.InverseTransformPoint(to) - part.position);
      if (SegmentCrossesBox(a, b, glm::vec3(0.0f), part.size * 0.5f)) {
        return object.Path() + " (" + part.name + ")";
      }
    }
  }
  return "";
}

// Each stop's and each finish's cut-scene camera has the bus's door and where the passengers walk
// (to the door from the shelter, from the door to the drop-off point) in front of it, well inside
// its view.
TEST_F(CitySceneLoad, CutSceneCamerasLookAtTheDoorAndThePassengersWalk) {
  Enter(1);
  const float kHalfView = glm::radians(25.0f);  // inside the 55 degree vertical view
  auto in_view = [&](const engine::GameObject& camera, glm::vec3 point) {
    const glm::vec3 to = point - camera.transform().position();
    return glm::length(to) > 2.0f &&
           std::acos(glm::dot(glm::normalize(to), camera.transform().forward())) < kHalfView;
  };
  for (const char* group : {"PickDropLevels", "HighwayLevels"}) {
    for (int level = 0; level < 15; ++level) {
      const std::string root = std::string(group) + "/Level " + std::to_string(level);
      const struct {
        const char* trigger;
        std::string walk;  // where the passengers come from or go to, "" for none
      } stops[] = {{"Board Passengers Trigger", root + "/Bus Stop 1/Passengers"},
                   {"Board Passengers Trigger 2", ""},  // the gas station
                   {"Finish", root + "/Bus Stop 2/Drop Off Point"}};
      for (const auto& stop : stops) {
        SCOPED_TRACE(root + "/" + stop.trigger);
        const std::string trigger = root + "/" + stop.trigger;
        engine::GameObject* camera = world().FindByPath(trigger + "/Cut Scene Camera");
        engine::GameObject* park = world().FindByPath(trigger + "/Park Point");
        engine::GameObject* walk = stop.walk.empty() ? nullptr : world().FindByPath(stop.walk);
        ASSERT_TRUE(camera && park && (walk || stop.walk.empty()));
        const engine::Transform& at = park->transform();
        const glm::vec3 door = at.position() + at.right() * 1.3f + at.forward() * 3.8f;
        EXPECT_TRUE(in_view(*camera, door)) << "the door";
        if (walk) {
          EXPECT_TRUE(in_view(*camera, walk->transform().position())) << stop.walk;
        }
        // Nothing of the street stands between the camera and the bus's side.
        const glm::vec3 eye = camera->transform().position();
        const glm::vec3 side = at.position() + at.up() * 1.5f + at.right() * 1.3f;
        EXPECT_EQ(BlockedBy(world(), root, eye, eye + (side - eye) * 0.95f), "") << "the bus";
        EXPECT_EQ(BlockedBy(world(), root, eye, eye + (door - eye) * 0.95f), "") << "the door";
      }
    }
  }
}

}  // namespace
