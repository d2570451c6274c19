/*
 * Runs engine worlds in tests without real services and gives them a component that reports its
 * own lifecycle. TestWorld wires a clock, preference store and device into a World and steps it by
 * whole frames. A registered Probe appends each hook it receives to a journal shared by all
 * probes, so a test can compare the order of calls across objects.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/device/SystemDevice.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

// A world on in-memory services with a deterministic 1/60 s frame.
struct TestWorld {
  // Declaration order matters: world takes the addresses of these three, so they are built before
  // it and destroyed after it.
  engine::Clock clock;
  engine::MemoryPreferenceStore prefs;
  engine::SystemDevice device{engine::DeviceOverrides{2048, "Test", true, false}};
  engine::World world{engine::Services{&clock, &prefs, &device, nullptr}};

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(1.0 / 60.0, 1.0 / 60.0);
  }
  // Adding 0.5 rounds to the nearest whole frame: 1.25 s becomes 75.5, cut to 75.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// Records every lifecycle call as "name:Hook" into a shared journal.
class Probe : public engine::Component {
 public:
  static std::vector<std::string>* journal;
  std::string label = "probe";

  Probe() = default;
  explicit Probe(std::string name) : label(std::move(name)) {}

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Ping() { Note("Ping"); }

  // A null journal drops the call, so a probe also works in tests that record nothing.
  void Note(const std::string& hook) {
    if (journal) journal->push_back(label + ":" + hook);
  }
};

inline void RegisterProbe() {
  engine::Types()
      .Register<Probe>("Probe")
      .Optional("label", &Probe::label)
      .Operation("Ping", &Probe::Ping);
}
