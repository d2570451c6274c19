/*
 * Builds a small headless bus route and runs it in fixed steps, so that tests can check what has
 * happened by a given second. The constructor wires up the scene controller, then the bus and the
 * stops, and lets the bus settle before a test begins. A test puts the bus into a trigger, which
 * also restarts the timeline, advances to chosen times and asks what is shown, playing or
 * sounding. The world makes the objects; the fixture keeps plain pointers to them.
 */
#include "driving/StopScene.h"

#include <glm/gtc/constants.hpp>

namespace {

template <class T>
engine::Ref<T> RefTo(const engine::GameObject& object) {
  // Only the id is filled in: nothing here checks that the object carries a T.
  engine::Ref<T> ref;
  ref.id = object.id();
  return ref;
}

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

}  // namespace

StopScene::StopScene() {
  // The box is 1 high and centred at y = -0.5, so its top lies at y = 0. Along z it runs from -40
  // to 160, which takes in the finish at 120 and the drop-off point at 126.
  engine::GameObject& ground = Object("Ground", {0, -0.5f, 60});
  ground.SetActive(false);
  ground.AddComponent<engine::BoxCollider>().size = {100, 1, 200};
  ground.SetActive(true);
  // The manager comes first because the bus and the route are written into its fields; the rest of
  // the route needs the first stop and its trigger.
  BuildManager();
  BuildBus();
  BuildFirstStop();
  BuildRestOfRoute();
  Select(1);
  Steps(50);  // the bus settles on its wheels
}

void StopScene::Steps(int count) {
  for (int i = 0; i < count; ++i) {
    game_.engine().Frame(engine::Clock::kFixedStep, engine::Clock::kFixedStep);
    ++step_;
  }
}

// Ends on the first whole step at or after the given time: At(0.05) runs three steps of 0.02 s and
// stops at 0.06. The tiny margin keeps a rounding error from costing one step more. A time already
// passed runs nothing.
void StopScene::At(double seconds) {
  while (Since() + 1e-9 < seconds) Steps(1);
}

void StopScene::Select(int mode, int level) {
  prefs::Write(store(), prefs::SelectedMode, mode);
  prefs::Write(store(), prefs::SelectedLevel, level);
  // Writing the preference does not touch the controller's own field, so both are set here.
  manager_->currentLevel = level;
}

void StopScene::EnterWithBus(engine::GameObject& trigger) {
  const glm::vec3 at = trigger.transform().position();
  // Only x and z come from the trigger. Its centre may be at another height (1.5 for the board
  // triggers), and the bus has to stay at its ride height. The heading is left as it was.
  bus_->transform().SetPosition({at.x, kRideHeight, at.z});
  Steps(1);
  Mark();
}

engine::GameObject& StopScene::Object(const std::string& name, const glm::vec3& position,
                                      engine::GameObject* parent) {
  engine::GameObject& object = world().CreateObject(name, parent);
  // Callers give world coordinates for children too: "Passengers" is placed at {9, 0, 40} under a
  // stop that is itself at {9, 0, 40}.
  object.transform().SetPosition(position);
  return object;
}

engine::GameObject& StopScene::TriggerBox(const std::string& name, const glm::vec3& position,
                                          const glm::vec3& size, engine::GameObject* parent) {
  engine::GameObject& object = Object(name, position, parent);
  const bool shown = object.activeSelf();
  // Hidden while it is set up, so that the box does not go live as a solid collider first;
  // afterwards the object gets its earlier state back.
  object.SetActive(false);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  object.SetActive(shown);
  return object;
}

engine::Animator& StopScene::AnimatorWith(engine::GameObject& object,
                                          const std::vector<std::string>& states) {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->file = object.name() + " (test clip)";
  for (const std::string& state : states) clip->states[state] = {state, 0.5f, false, {}};
  auto& animator = object.AddComponent<engine::Animator>();
  animator.SetClip(clip);
  return animator;
}

// Looks only at the state the animator is in now: one that has since given way to another counts
// as not played. A null object or one with no animator gives false.
bool StopScene::Played(const engine::GameObject* object, const std::string& state) const {
  const auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
  return animator && animator->currentState() == state;
}

bool StopScene::HornOn() const { return horn_->GetComponent<engine::AudioSource>()->isPlaying(); }

void StopScene::BuildManager() {
  engine::GameObject& holder = Object("GameplayManager", {0, 0, 0});
  // Has to come before the components are added, and is not undone later, so the static instances
  // and the driving scene are set by hand below.
  holder.SetActive(false);
  manager_ = &holder.AddComponent<GameplayManager>();
  auto& sounds = holder.AddComponent<GameplaySoundController>();
  GameplayManager::instance = manager_;
  PublishDrivingScene(DrivingScene::Slot::City, &manager_->Seam());
  GameplaySoundController::instance = &sounds;

  engine::GameObject& canvas = Object("Canvas", {0, 0, 0});
  canvas_ = &canvas.AddComponent<engine::Canvas>();
  manager_->mainCanvas = RefTo<engine::Canvas>(canvas);
  overlay_ = &Object("Black Overlay", {0, 0, 0}, &canvas);
  AnimatorWith(*overlay_, {"Overlay On", "Overlay Off"});
  top_ui_ = &Object("Top UI", {0, 0, 0}, &canvas);
  controls_ = &Object("Controller Buttons", {0, 0, 0}, &canvas);
  city_map_ = &Object("City Map", {0, 0, 0}, &canvas);
  engine::GameObject& bg = Object("BG", {0, 0, 0}, &canvas);
  win_menu_ = &Object("Win Menu", {0, 0, 0}, &canvas);
  fail_menu_ = &Object("Fail Menu", {0, 0, 0}, &canvas);
  for (engine::GameObject* menu : {&bg, win_menu_, fail_menu_}) {
    AnimatorWith(*menu, {"Menu On", "Menu Off"});
    menu->SetActive(false);
  }
  story_panel_ = &Object("Story Panel", {0, 0, 0}, &canvas);
  // The controller is handed the text, not the panel; the panel is the text's parent, and hiding
  // it hides the text as well.
  engine::GameObject& story = Object("Story Text", {0, 0, 0}, story_panel_);
  story.AddComponent<engine::Text>();
  story_panel_->SetActive(false);
  std::vector<engine::Ref<engine::Text>*> labels = {
      &manager_->levelCashText, &manager_->earnedCashText, &manager_->totalCashText};
  for (engine::Ref<engine::Text>* label : labels) {
    engine::GameObject& text = Object("Cash Text", {0, 0, 0}, win_menu_);
    text.AddComponent<engine::Text>();
    *label = RefTo<engine::Text>(text);
  }
  manager_->storyText = RefTo<engine::Text>(story);
  manager_->blackOverlay = overlay_->ref();
  manager_->topUI = top_ui_->ref();
  manager_->controllerButtons = controls_->ref();
  manager_->cityMap = city_map_->ref();
  manager_->BG = bg.ref();
  manager_->winMenu = win_menu_->ref();
  manager_->failMenu = fail_menu_->ref();

  // Kept outside the hidden manager object, since a child of that would be inactive too.
  horn_ = &Object("Horn", {0, 0, 0});
  auto& horn = horn_->AddComponent<engine::AudioSource>();
  horn.clip = "horn";
  horn.loop = true;
  sounds.horn = RefTo<engine::AudioSource>(*horn_);
}

void StopScene::BuildBus() {
  bus_ = &Object("Bus", {0, kRideHeight, 0});
  bus_->SetActive(false);
  bus_->set_tag("Player");
  bus_->set_layer("Vehicle");
  auto& box = bus_->AddComponent<engine::BoxCollider>();
  // The box spans 1.25 to either side and starts 0.1 below the bus's origin, so at ride height its
  // underside is 0.75 above the road. The door trigger covers x from 0.85 to 2.35 and so sticks
  // out 1.1 past the side.
  box.size = {2.5f, 2.6f, 12.0f};
  box.center = {0.0f, 1.2f, 0.0f};
  bus_->AddComponent<engine::Rigidbody>().mass = 10000.0f;
  auto& controller = bus_->AddComponent<engine::VehicleController>();
  for (const char* wheel : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    world().CreateObject(wheel, bus_);
    controller.wheelNames.push_back(wheel);
  }
  // The door as passengers need it: a trigger riding with the bus, reaching out of its side.
  door_ = &TriggerBox("Door", {1.6f, kRideHeight + 0.2f, 3.0f}, {1.5f, 2.0f, 1.5f}, bus_);
  door_->set_tag("Door");
  door_animator_ = &Object("Door Animator", {0, 0, 0}, bus_);
  AnimatorWith(*door_animator_, {"closed", "open"});
  auto& bus = bus_->AddComponent<Bus>();
  bus.door = door_->ref();
  bus_->SetActive(true);
  manager_->spawnedBus = bus_->ref();
}

engine::GameObject& StopScene::BoardTrigger(const std::string& name, const glm::vec3& position,
                                            engine::GameObject*& camera) {
  engine::GameObject& trigger = TriggerBox(name, position, {10, 4, 10});
  // Child order matters: the park point must be child 0 and the camera child 1, as both are later
  // fetched by index. The yaw of 90 turns the door's offset of 1.6 in x and 3 in z into 3 and
  // -1.6, so from a park point at x 4, z 40 the door ends up at 7, 38.4.
  Object("Park Point", position + glm::vec3(1, 0, 0), &trigger).transform().SetRotation(Yaw(90));
  camera = &Object("Cut Scene Camera", position + glm::vec3(-8, 4, 0), &trigger);
  camera->SetActive(false);
  return trigger;
}

// Three passengers on the kerb, about 3.5 units from where the door stops: the bus parks across
// the road (yaw 90), which puts its door at (7, 1.05, 38.4).
void StopScene::BuildFirstStop() {
  stop1_ = &Object("Bus Stop 1", {9, 0, 40});
  passengers_ = &Object("Passengers", {9, 0, 40}, stop1_);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& person = Object("Passenger " + std::to_string(i + 1),
                                        {6.0f + static_cast<float>(i), 1.0f, 35.0f}, passengers_);
    person.SetActive(false);
    person.AddComponent<engine::BoxCollider>().size = {0.6f, 1.8f, 0.6f};
    auto& body = person.AddComponent<engine::Rigidbody>();
    // Kinematic and without gravity, so physics neither drops nor pushes the passengers while they
    // wait.
    body.isKinematic = true;
    body.useGravity = false;
    person.AddComponent<Passenger>();
    AnimatorWith(person, {"idle", "walk"});
    person.SetActive(true);
  }
  stop1_marker_ = &Object("Stop Marker", {9, 3, 40}, stop1_);
  stop1_->AddComponent<BusStop>();
  trigger1_ = &BoardTrigger("Board Passengers Trigger", {3, 1.5f, 40}, camera1_);
  park_point1_ = trigger1_->child(0);
}

void StopScene::BuildRestOfRoute() {
  gas_station_ = &Object("Gas Station Stop", {9, 0, 80});
  AnimatorWith(*gas_station_, {"Gas Station"});
  Object("Station", {9, 0, 80}, gas_station_);
  gas_marker_ = &Object("Stop Marker", {9, 3, 80}, gas_station_);
  // The gas station, the second trigger, the second stop and the finish all start hidden; at first
  // only the first stop and its trigger are in play.
  gas_station_->SetActive(false);
  trigger2_ = &BoardTrigger(BoardPassengersTrigger::kGasStationTrigger, {3, 1.5f, 80}, camera2_);
  trigger2_->SetActive(false);

  stop2_ = &Object("Bus Stop 2", {9, 0, 120});
  Object("Passengers", {9, 0, 120}, stop2_);
  drop_off_point_ = &Object("Drop Off Point", {12, 1, 126}, stop2_);
  drop_off_point_->set_tag("Drop Off Point");
  stop2_->AddComponent<BusStop>();
  stop2_->SetActive(false);

  finish_ = &TriggerBox("Finish", {3, 1.5f, 120}, {10, 4, 10});
  finish_park_point_ = &Object("Park Point", {4, 0, 121}, finish_);
  finish_park_point_->transform().SetRotation(Yaw(180));
  finish_camera_ = &Object("Cut Scene Camera", {-5, 4, 120}, finish_);
  finish_camera_->SetActive(false);
  finish_->AddComponent<Finish>().cutSceneCamera = finish_camera_->ref();
  finish_->SetActive(false);

  // Done last because each trigger refers to stops and a finish that must exist by then. Both get
  // the same references, so the second trigger also holds one to itself.
  for (engine::GameObject* trigger : {trigger1_, trigger2_}) {
    auto& board = trigger->AddComponent<BoardPassengersTrigger>();
    board.cutSceneCamera = trigger->child(1)->ref();
    board.stop1 = stop1_->ref();
    board.stop3 = gas_station_->ref();
    board.boardTrigger2 = trigger2_->ref();
    board.stop2 = stop2_->ref();
    board.finish = finish_->ref();
  }
  manager_->dropOffPassengers = {DropOffTemplate("Drop Off Passenger 0").ref(),
                                 DropOffTemplate("Drop Off Passenger 1").ref()};
}

engine::GameObject& StopScene::DropOffTemplate(const std::string& name) {
  // Parked far below the ground and hidden before its component is added, so OnShow leaves the
  // template out.
  engine::GameObject& person = Object(name, {0, -50, 0});
  person.SetActive(false);
  person.AddComponent<DropOffPassenger>();
  AnimatorWith(person, {"idle", "walk"});
  return person;
}
