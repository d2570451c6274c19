/*
 * Pins down the order in which a world calls its components as objects are built, shown, hidden,
 * copied and destroyed. Probe components write each call as "label:Call" into the fixture's
 * journal, and the tests compare that list, often after clearing it so that only the step under
 * test remains. Some calls come at once, such as Awake on an active object, while others wait for
 * a frame that the test runs through TestWorld. Destruction takes effect when EndOfFrame runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "TestWorld.h"
#include "platform/log/Log.h"

// Shared by all probes, so only one test's journal can be in use at a time. TearDown resets it to
// null before the fixture's vector is gone.
std::vector<std::string>* Probe::journal = nullptr;

namespace {

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbe();
    Probe::journal = &journal;
  }
  void TearDown() override { Probe::journal = nullptr; }

  Probe& AddProbe(engine::GameObject& object, const std::string& label) {
    return object.AddComponent<Probe>(label);
  }
  // Entries of the journal that mention `what`, in order.
  std::vector<std::string> Only(const std::string& what) const {
    // This is a plain substring search. Asking for ":Update" with its colon leaves out
    // FixedUpdate, which "Update" alone would match.
    std::vector<std::string> picked;
    std::copy_if(journal.begin(), journal.end(), std::back_inserter(picked),
                 [&](const std::string& e) { return e.find(what) != std::string::npos; });
    return picked;
  }

  std::vector<std::string> journal;
  TestWorld t;
};

// Copies its own object when it starts: a template reference pointing at its own object.
class SelfCopier : public engine::Component {
 public:
  // The copy carries this component too, so its own start makes another copy, and so on without
  // end.
  void Start() override { world().Instantiate(gameObject()); }
};

TEST_F(LifecycleTest, StartsThatCopyThemselvesForEverAreStoppedWithThePath) {
  engine::Types().Register<SelfCopier>("SelfCopier");
  engine::GameObject& root = t.world.CreateObject("Copier");
  root.AddComponent(engine::Types().Create(*engine::Types().Find<SelfCopier>()));
  // Empties the recent log so that the single line expected below comes from these frames.
  engine::log::ClearRecent();
  t.Frames(2);
  const size_t objects = t.world.roots().size();
  // The bound allows for the original, one copy for each of the 100 rounds and one more.
  EXPECT_LE(objects, 102u);
  t.Frames(5);
  EXPECT_EQ(t.world.roots().size(), objects) << "nothing copies on later frames";
  const std::vector<std::string> lines = engine::log::Recent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("[error] SelfCopier on \"Copier\": starts created objects whose starts "
                           "created more for 100 rounds",
                           0),
            0u)
      << lines[0];
}

TEST_F(LifecycleTest, SceneWakesEveryObjectBeforeAnyStart) {
  std::vector<engine::GameObject*> roots;
  {
    // The scope must end before WakeScene is called, hence the inner braces; the empty journal
    // after it shows that nothing woke early.
    engine::World::BuildScope scope(t.world);
    engine::GameObject& a = t.world.CreateObject("A");
    engine::GameObject& b = t.world.CreateObject("B");
    AddProbe(a, "a");
    AddProbe(b, "b");
    roots = {&a, &b};
  }
  EXPECT_TRUE(journal.empty()) << "a build scope makes no lifecycle calls";
  t.world.WakeScene(roots);
  // Awake and OnEnable run in pairs, object by object, and the starts follow only after the last
  // pair. A Start can therefore rely on the other objects of its scene being awake.
  EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable",
                                               "a:Start", "b:Start"}));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsAndUpdatesFromTheNextFrame) {
  engine::GameObject& spawner = t.world.CreateObject("Spawner");
  AddProbe(spawner, "spawner");
  t.Frames(1);
  journal.clear();

  engine::GameObject& late = t.world.CreateObject("Late");
  AddProbe(late, "late");
  EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
  t.Frames(1);
  EXPECT_EQ(Only("late"), (std::vector<std::string>{"late:Awake", "late:OnEnable", "late:Start",
                                                    "late:FixedUpdate", "late:Update"}));
}

TEST_F(LifecycleTest, HiddenObjectsWakeOnFirstShowAndGetNoFrames) {
  engine::GameObject& parent = t.world.CreateObject("Parent");
  // The parent is hidden before the child exists, so the child has never been active when its
  // probe is added.
  parent.SetActive(false);
  engine::GameObject& child = t.world.CreateObject("Child", &parent);
  AddProbe(child, "child");
  t.Frames(3);
  EXPECT_TRUE(journal.empty()) << "nothing runs under a hidden parent, not even Awake";

  parent.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
  t.Frames(1);
  EXPECT_EQ(Only(":Update").size(), 1u);

  journal.clear();
  parent.SetActive(false);
  t.Frames(3);
  // Hiding the parent reports OnDisable once, and the three frames after it add nothing.
  EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable"}));

  journal.clear();
  parent.SetActive(true);
  t.Frames(1);
  EXPECT_EQ(Only("Awake").size(), 0u) << "Awake runs once";
  EXPECT_EQ(Only("Start").size(), 0u) << "Start runs once";
  EXPECT_EQ(Only("OnEnable").size(), 1u);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFramesButKeepsItsObject) {
  engine::GameObject& object = t.world.CreateObject("O");
  Probe& probe = AddProbe(object, "p");
  t.Frames(1);
  probe.SetEnabled(false);
  // Clearing after the switch-off drops its OnDisable entry, so the list below covers just the
  // frames.
  journal.clear();
  t.Frames(2);
  EXPECT_EQ(journal, std::vector<std::string>{});
  probe.SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"p:OnEnable", "p:FixedUpdate", "p:Update"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  engine::GameObject& parent = t.world.CreateObject("Parent");
  engine::GameObject& child = t.world.CreateObject("Child", &parent);
  AddProbe(parent, "parent");
  AddProbe(child, "child");
  // A reference can be asked for after the object is gone and then resolves to null, where a plain
  // pointer would dangle.
  const engine::ObjectRef child_ref = child.ref();
  t.Frames(1);
  journal.clear();

  t.world.Destroy(parent);
  EXPECT_EQ(t.world.Resolve(child_ref), &child) << "still there until the frame ends";
  EXPECT_EQ(t.world.FindByName("Parent"), nullptr) << "but no longer found";
  t.world.EndOfFrame();
  EXPECT_EQ(t.world.Resolve(child_ref), nullptr);
  // Only the parent was destroyed by name; the counts of two show that its child goes with it.
  EXPECT_EQ(Only("OnDisable").size(), 2u);
  EXPECT_EQ(Only("OnDestroy").size(), 2u);
  EXPECT_TRUE(t.world.roots().empty());
}

TEST_F(LifecycleTest, DestroyingTwiceOrAChildWithItsParentIsSafe) {
  engine::GameObject& parent = t.world.CreateObject("Parent");
  engine::GameObject& child = t.world.CreateObject("Child", &parent);
  AddProbe(child, "child");
  // The child is already marked when its parent is destroyed, and the parent is then marked twice;
  // the child must still get a single OnDestroy.
  t.world.Destroy(child);
  t.world.Destroy(parent);
  t.world.Destroy(parent);
  t.world.EndOfFrame();
  EXPECT_EQ(Only("OnDestroy").size(), 1u);
}

// Runs a call when destroyed: a behaviour that touches the tree from its OnDestroy.
class OnDestroyCall : public engine::Component {
 public:
  std::function<void()> call;
  void OnDestroy() override {
    if (call) call();
  }
};

TEST_F(LifecycleTest, ABatchOfDestroysKeepsTheSurvivorsInOrderAndTheDeadAsleep) {
  engine::GameObject& row = t.world.CreateObject("Row");
  std::vector<engine::GameObject*> seats;
  for (int i = 0; i < 6; ++i) {
    seats.push_back(&t.world.CreateObject("Seat" + std::to_string(i), &row));
    AddProbe(*seats.back(), "seat" + std::to_string(i));
  }
  // Hides and shows the row while the batch is half done: late, seat1 and seat3 are gone by then.
  seats[4]->AddComponent<OnDestroyCall>().call = [&row] {
    row.SetActive(false);
    row.SetActive(true);
  };
  t.Frames(1);
  journal.clear();

  engine::GameObject& late = t.world.CreateObject("Late", &row);  // woken, not yet started
  AddProbe(late, "late");
  t.world.Destroy(late);
  // Seat 4 comes last, so its call runs when the others marked for destruction are already gone.
  for (int i : {1, 3, 4}) t.world.Destroy(*seats[static_cast<size_t>(i)]);
  t.world.EndOfFrame();
  for (const std::string dead : {"seat1", "seat3", "late"}) {
    // The late object's one OnEnable is from its creation, after the journal was cleared. The
    // seats were enabled before that, so for them any entry would mean that the row's show woke a
    // dead object.
    EXPECT_EQ(Only(dead + ":OnEnable").size(), dead == "late" ? 1u : 0u)
        << dead << " is not woken by the row's show";
  }
  std::vector<std::string> names;
  for (const engine::GameObject* child : row.children()) names.push_back(child->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Seat0", "Seat2", "Seat5"}));

  journal.clear();
  t.Frames(1);
  EXPECT_TRUE(Only("late").empty()) << "a destroyed object never starts";
  EXPECT_EQ(Only(":Update"),
            (std::vector<std::string>{"seat0:Update", "seat2:Update", "seat5:Update"}));
}

TEST_F(LifecycleTest, PersistentObjectsSurviveASceneUnload) {
  engine::GameObject& keep = t.world.CreateObject("Keep");
  engine::GameObject& child = t.world.CreateObject("KeepChild", &keep);
  engine::GameObject& drop = t.world.CreateObject("Drop");
  // The probe sits on the child and only its root is marked persistent, so this checks that the
  // mark covers the whole tree.
  AddProbe(child, "kept");
  AddProbe(drop, "dropped");
  t.world.DontDestroyOnLoad(keep);
  t.world.UnloadSceneObjects();
  EXPECT_NE(t.world.FindByName("KeepChild"), nullptr);
  EXPECT_EQ(t.world.FindByName("Drop"), nullptr);
  EXPECT_EQ(Only("OnDestroy"), (std::vector<std::string>{"dropped:OnDestroy"}));
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRedirectsInnerReferences) {
  engine::GameObject& original = t.world.CreateObject("Bus");
  original.set_tag("Player");
  original.transform().SetLocalPosition({1, 2, 3});
  engine::GameObject& door = t.world.CreateObject("Door", &original);
  door.SetActive(false);
  AddProbe(original, "bus");
  t.Frames(1);
  // From here on the entries can come only from the copy, which shares the label "bus" with the
  // original.
  journal.clear();

  engine::GameObject& copy = t.world.Instantiate(original);
  EXPECT_EQ(copy.tag(), "Player");
  EXPECT_EQ(copy.transform().localPosition(), glm::vec3(1, 2, 3));
  ASSERT_EQ(copy.childCount(), 1u);
  // The copy must own a door of its own; sharing the original's would tie the two buses together.
  EXPECT_NE(copy.child(0), &door);
  EXPECT_FALSE(copy.child(0)->activeSelf());
  ASSERT_NE(copy.GetComponent<Probe>(), nullptr);
  EXPECT_EQ(copy.GetComponent<Probe>()->label, "bus");
  // The copy wakes at once, but no frame has run, so it has no Start yet.
  EXPECT_EQ(journal, (std::vector<std::string>{"bus:Awake", "bus:OnEnable"}));
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveBehaviours) {
  struct Pausable : engine::Component {
    int pauses = 0;
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
  };
  engine::GameObject& object = t.world.CreateObject("O");
  Pausable& pausable = object.AddComponent<Pausable>();
  t.Frames(1);
  t.world.NotifyApplicationPause(true);
  EXPECT_EQ(pausable.pauses, 1);
}

}  // namespace
