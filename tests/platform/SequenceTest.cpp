/*
 * Runs coroutine sequences and delayed calls on one component and checks when they go on, hold or
 * end. A test starts a sequence, moves the `TestWorld` on by frames or seconds, and then reads the
 * progress the coroutine left in `steps` or the count in `pings`. Time advances in steps of 1/60
 * s, so waits are expected to end on an exact frame. The tests also change the state of the owner,
 * the clock or the app between frames to see which waits survive it.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"

namespace {

// A behaviour whose sequences write their progress into `steps`.
class Sequencer : public engine::Component {
 public:
  std::vector<std::string> steps;
  int pings = 0;

  // Called by name through `Invoke`, which works because the fixture registers it as the operation
  // "Ping".
  void Ping() { ++pings; }

  // "begin" is written during `StartSequence`, before any frame has run; "end" appears once the
  // scaled game time has passed.
  engine::Sequence GameWait(double seconds) {
    steps.push_back("begin");
    co_await engine::Wait(seconds);
    steps.push_back("end");
  }
  engine::Sequence RealWait(double seconds) {
    co_await engine::WaitRealtime(seconds);
    steps.push_back("real");
  }
  // Notes the frame number on resuming, so a test can tell that the wait ended in the very next
  // frame.
  engine::Sequence Frames() {
    co_await engine::NextFrame();
    steps.push_back("frame " + std::to_string(time().frameCount()));
    co_await engine::NextPhysicsStep();
    steps.push_back("step");
  }
  engine::Sequence Inner() {
    steps.push_back("inner begin");
    co_await engine::Wait(1);
    steps.push_back("inner end");
  }
  // Waits for a whole sequence instead of a span of time: "outer end" can follow only after
  // `Inner` has run to its end.
  engine::Sequence Outer() {
    co_await Inner();
    steps.push_back("outer end");
  }
  // Hides its owner from within its own body, while the coroutine is running. The code still
  // reaches the next wait, but the last step must not be written.
  engine::Sequence HideSelfMidway() {
    steps.push_back("hiding");
    gameObject().SetActive(false);
    co_await engine::Wait(0.1);
    steps.push_back("resumed after hiding");
  }
  // Two guarded waits: each goes on only while `wanted` holds when it is over.
  engine::Sequence GuardedSteps(const bool& wanted) {
    steps.push_back("first");
    // `wanted` is a reference kept across the waits, so the caller's variable has to outlive the
    // sequence. The condition reads its value when the wait ends, not when it starts.
    co_await engine::Guarded(engine::Wait(1), [&wanted] { return wanted; });
    steps.push_back("second");
    co_await engine::Guarded(engine::WaitRealtime(1), [&wanted] { return wanted; });
    steps.push_back("third");
  }
  // Waits a frame first, so the exception is thrown while the world is resuming the sequence and
  // not inside `StartSequence`.
  engine::Sequence Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  // gtest makes a new fixture for each test, so each starts with its own world and clock and one
  // object that holds the sequencer.
  void SetUp() override {
    engine::Types().Register<Sequencer>("Sequencer").Operation("Ping", &Sequencer::Ping);
    object = &t.world.CreateObject("O");
    seq = &object->AddComponent<Sequencer>();
  }
  TestWorld t;
  engine::GameObject* object = nullptr;
  Sequencer* seq = nullptr;
};

TEST_F(SequenceTest, GameWaitEndsOnTimeAndStandsStillAtTimeScaleZero) {
  seq->StartSequence(seq->GameWait(1.5));
  EXPECT_EQ(seq->steps, std::vector<std::string>{"begin"}) << "runs to its first wait at once";
  // 89 frames of 1/60 s come to about 1.483 s, just short of the wait.
  t.Frames(89);
  EXPECT_EQ(seq->steps.size(), 1u) << "89 frames are less than 1.5 s";
  t.clock.SetTimeScale(0);
  t.Seconds(10);
  EXPECT_EQ(seq->steps.size(), 1u) << "no game time passes while paused";
  t.clock.SetTimeScale(1);
  t.Frames(1);
  EXPECT_EQ(seq->steps.back(), "end") << "90 frames are 1.5 s, sums of 1/60 notwithstanding";
}

TEST_F(SequenceTest, RealtimeWaitRunsThroughAPause) {
  t.clock.SetTimeScale(0);
  seq->StartSequence(seq->RealWait(0.5));
  t.Frames(30);
  EXPECT_EQ(seq->steps, std::vector<std::string>{"real"});
}

// The app in the background (behind a full-screen ad): the game's waits, game and real, hold
// and take up where they stood on return; an object kept running (the ad's own screen) goes on
// counting real time, and only its components are updated meanwhile.
TEST_F(SequenceTest, AnAppPauseHoldsTheGameButNotWhatIsKeptRunning) {
  struct Counter : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
  };
  engine::GameObject& ad = t.world.CreateObject("Ad");
  // Set on the parent alone; the components under test sit on its child, so the setting has to
  // reach down the hierarchy.
  t.world.KeepRunningWhileAppPaused(ad);
  engine::GameObject& ad_child = t.world.CreateObject("Countdown", &ad);
  auto& ad_seq = ad_child.AddComponent<Sequencer>();
  auto& ad_updates = ad_child.AddComponent<Counter>();
  auto& game_updates = object->AddComponent<Counter>();
  t.Frames(1);
  seq->StartSequence(seq->GameWait(1));
  seq->StartSequence(seq->RealWait(1));
  t.Seconds(0.5);
  // Taken halfway through both one-second waits, as the values that must stand still during the
  // pause.
  const double game_time = t.clock.time();
  const int game_frames = game_updates.updates;
  int physics_steps = 0;
  t.world.SetPhysicsStep([&] { ++physics_steps; });

  t.world.SetApplicationPaused(true);
  ad_seq.StartSequence(ad_seq.RealWait(2));
  const int ad_frames = ad_updates.updates;
  t.Seconds(10);
  EXPECT_EQ(seq->steps, std::vector<std::string>{"begin"}) << "both game waits hold";
  EXPECT_EQ(t.clock.time(), game_time);
  EXPECT_EQ(physics_steps, 0);
  EXPECT_EQ(game_updates.updates, game_frames);
  EXPECT_EQ(ad_seq.steps, std::vector<std::string>{"real"}) << "the ad counts its 2 s";
  // Ten seconds at 60 frames each: the kept object is updated in every frame of the pause.
  EXPECT_EQ(ad_updates.updates, ad_frames + 600);

  t.world.SetApplicationPaused(false);
  // 0.5 s before the pause and 0.45 s after it make 0.95 s, short of the one second; the next 0.1
  // s takes both waits past it.
  t.Seconds(0.45);
  EXPECT_EQ(seq->steps, std::vector<std::string>{"begin"}) << "half a second was left of each";
  t.Seconds(0.1);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin", "end", "real"}));
  EXPECT_GT(physics_steps, 0);

  // Away and back between two frames (an ad closed before the next frame): nothing is held.
  const double before = t.clock.time();
  t.world.SetApplicationPaused(true);
  t.world.SetApplicationPaused(false);
  t.Frames(1);
  EXPECT_NEAR(t.clock.time() - before, 1.0 / 60.0, 1e-9);
}

TEST_F(SequenceTest, NextFrameAndNextPhysicsStep) {
  t.Frames(1);
  // Started after frame 1, so its first wait ends in frame 2.
  seq->StartSequence(seq->Frames());
  t.Frames(1);
  ASSERT_EQ(seq->steps.size(), 1u);
  EXPECT_EQ(seq->steps[0], "frame 2");
  t.Frames(2);  // a physics step falls in these frames
  EXPECT_EQ(seq->steps.back(), "step");
}

TEST_F(SequenceTest, NestedSequenceResumesItsCaller) {
  seq->StartSequence(seq->Outer());
  t.Seconds(1);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"inner begin", "inner end", "outer end"}));
  EXPECT_EQ(t.world.scheduler().RunningCount(seq), 0u);
}

TEST_F(SequenceTest, HidingTheOwnerStopsItsSequencesForGood) {
  seq->StartSequence(seq->GameWait(1));
  t.Seconds(0.5);
  // Off and on again with no frame between: the sequence is stopped by the hiding itself, and
  // showing the object does not bring it back.
  object->SetActive(false);
  object->SetActive(true);
  t.Seconds(2);
  EXPECT_EQ(seq->steps, std::vector<std::string>{"begin"});
}

TEST_F(SequenceTest, ASequenceMayHideItsOwnObject) {
  seq->StartSequence(seq->HideSelfMidway());
  t.Seconds(1);
  EXPECT_EQ(seq->steps, std::vector<std::string>{"hiding"});
  EXPECT_EQ(t.world.scheduler().RunningCount(seq), 0u);
}

// Unlike hiding the object, switching off the component leaves its sequences running.
TEST_F(SequenceTest, DisablingTheComponentAloneKeepsItsSequences) {
  seq->StartSequence(seq->GameWait(1));
  seq->SetEnabled(false);
  t.Seconds(1);
  EXPECT_EQ(seq->steps.back(), "end");
}

TEST_F(SequenceTest, DestroyStopsSequencesAndDelayedCalls) {
  seq->StartSequence(seq->GameWait(1));
  seq->Invoke("Ping", 0.5);
  t.world.Destroy(*object);
  t.Seconds(2);
  // The object is gone, so the scheduler is asked with the pointer as a key; the sequencer's own
  // fields are no longer read.
  EXPECT_EQ(t.world.scheduler().RunningCount(seq), 0u);
  EXPECT_FALSE(t.world.scheduler().IsInvoking(seq, "Ping"));
}

TEST_F(SequenceTest, StopOneOrAll) {
  // The returned number identifies this one run, so it can be stopped while a second run of the
  // same coroutine goes on.
  const uint64_t first = seq->StartSequence(seq->GameWait(1));
  seq->StartSequence(seq->GameWait(1));
  seq->StopSequence(first);
  t.Seconds(1);
  // Both runs write "begin" at once, but one "end" is left after the first was stopped.
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"begin", "begin", "end"}));
  seq->StartSequence(seq->GameWait(1));
  seq->StopAllSequences();
  t.Seconds(1);
  EXPECT_EQ(seq->steps.back(), "begin");
}

TEST_F(SequenceTest, AGuardedWaitGoesOnWhileWantedAndEndsQuietlyOtherwise) {
  bool wanted = true;
  seq->StartSequence(seq->GuardedSteps(wanted));
  // The first wait ends at 1 s, so the second one is already running when `wanted` changes.
  t.Seconds(1.1);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"first", "second"}));
  wanted = false;  // gone between two steps: asked only once the wait is over
  t.Seconds(0.5);
  wanted = true;
  t.Seconds(0.6);
  EXPECT_EQ(seq->steps.back(), "third");

  seq->steps.clear();
  seq->StartSequence(seq->GuardedSteps(wanted));
  wanted = false;
  // Long enough for both waits, so a missing "second" means the sequence ended at its first guard.
  t.Seconds(3);
  EXPECT_EQ(seq->steps, (std::vector<std::string>{"first"}));
  EXPECT_EQ(t.world.scheduler().RunningCount(seq), 0u) << "ended, not left waiting";
}

TEST_F(SequenceTest, AFailingSequenceIsLoggedAndDropped) {
  seq->StartSequence(seq->Throws());
  // The exception must not come out of the frame loop, or the test would fail here; the sequence
  // is removed instead.
  t.Frames(2);
  EXPECT_EQ(t.world.scheduler().RunningCount(seq), 0u);
}

TEST_F(SequenceTest, DelayedCallsByName) {
  seq->Invoke("Ping", 1);
  t.Frames(59);
  EXPECT_EQ(seq->pings, 0);
  t.Frames(1);
  EXPECT_EQ(seq->pings, 1);

  seq->InvokeRepeating("Ping", 1, 0.5);
  // Hiding the object ends its sequences, but calls made by name keep their schedule.
  object->SetActive(false);  // delayed calls run on while hidden
  t.Seconds(2);
  EXPECT_EQ(seq->pings, 1 + 3) << "at 1, 1.5 and 2 s";
  seq->CancelInvoke("Ping");
  t.Seconds(2);
  EXPECT_EQ(seq->pings, 4);
}

TEST_F(SequenceTest, InvokeOfAnUnknownOperationDoesNothing) {
  // A delay of 0 would make the call due at once, so two frames are enough to show that nothing is
  // left pending.
  seq->Invoke("NoSuchOperation", 0);
  t.Frames(2);
  EXPECT_FALSE(seq->IsInvoking("NoSuchOperation"));
}

}  // namespace
