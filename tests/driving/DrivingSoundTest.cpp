// The city's driving sounds as the mix plays them, rendered in memory on the game's clock: the
// engine's note follows the bus, and a drive with the horn and the radio stays below full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "CityFixture.h"
#include "core/GameMode.h"
#include "driving/GameplaySoundController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerAudio.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"
#include "platform/vehicle/DrivingCamera.h"
#include "traffic/Pedestrian.h"

namespace {

constexpr double kRate = engine::AudioClip::kSampleRate;
constexpr double kPi = 3.14159265358979;

engine::EngineConfig InMemoryMix() {
  engine::EngineConfig config = HeadlessGame::DefaultConfig();
  config.mix_in_memory = true;
  return config;
}

class CityDrivingSound : public CityScene {
 protected:
  CityDrivingSound() : CityScene(InMemoryMix()) {}

  void SetUp() override {
    CityScene::SetUp();
    mix_ = dynamic_cast<engine::MixerAudio*>(&game_.engine().audio());
    ASSERT_NE(mix_, nullptr);
  }
  void TearDown() override {
    if (mix_) mix_->Capture(nullptr);
  }

  size_t Now() const { return out_.size() / 2; }
  // The loudest frequency from 25 to 400 Hz in the last `seconds` of the capture (left side,
  // Hann window, a scan at 1 Hz).
  double DominantHz(double seconds) const {
    const auto n = static_cast<size_t>(seconds * kRate);
    const size_t from = Now() - n;
    double best = 0, best_hz = 0;
    for (double hz = 25; hz <= 400; hz += 1) {
      double re = 0, im = 0;
      for (size_t i = 0; i < n; ++i) {
        const double w = 0.5 - 0.5 * std::cos(2 * kPi * i / (n - 1));
        const double x = out_[2 * (from + i)] * w, phase = 2 * kPi * hz * i / kRate;
        re += x * std::cos(phase);
        im += x * std::sin(phase);
      }
      if (re * re + im * im > best) best = re * re + im * im, best_hz = hz;
    }
    return best_hz;
  }
  // The power at `hz` .. `to_hz` (10 Hz steps) over frames from..to, left side (or right: 1).
  double Band(double hz, double to_hz, size_t from, size_t to, int side = 0) const {
    double power = 0;
    for (double f = hz; f <= to_hz; f += 10) {
      double re = 0, im = 0;
      for (size_t i = from; i < to; ++i) {
        const double phase = 2 * kPi * f * static_cast<double>(i - from) / kRate;
        re += out_[2 * i + side] * std::cos(phase);
        im += out_[2 * i + side] * std::sin(phase);
      }
      power += (re * re + im * im) / static_cast<double>(to - from);
    }
    return power;
  }
  // The largest step from one sample to the next on either side, over frames from..to.
  float Jump(size_t from, size_t to) const {
    float jump = 0;
    for (size_t i = 2 * std::max<size_t>(from, 1); i < 2 * to; ++i) {
      jump = std::max(jump, std::abs(out_[i] - out_[i - 2]));
    }
    return jump;
  }
  static size_t Frames(double seconds) { return static_cast<size_t>(seconds * kRate); }
  float Peak() const {
    float peak = 0;
    for (float s : out_) peak = std::max(peak, std::abs(s));
    return peak;
  }
  // Accelerates until the bus reaches `kmh` (or the time runs out).
  void GasTo(float kmh, double limit = 30) {
    game_.Ok("key accelerate down");
    for (double t = 0; t < limit && Bus()->speed < kmh; t += 0.1) game_.Ok("advance 0.1");
    ASSERT_GE(Bus()->speed, kmh);
  }

  // Drives the bus at `kmh` into a wall put up across the road a couple of metres ahead, lets go
  // of the gas at the impact, and returns the frame of the mix where the impact's step began.
  size_t CrashAt(float kmh) {
    GasTo(kmh);
    const engine::Transform& bus = Bus()->transform();
    engine::GameObject& wall = game_.engine().world().CreateObject("Wall Across The Road");
    wall.transform().SetPosition(bus.position() + bus.forward() * 8.0f + glm::vec3(0, 1.5f, 0));
    wall.transform().SetRotation(bus.rotation());
    auto& box = wall.AddComponent<engine::BoxCollider>();
    box.size = {12, 4, 1};
    box.Apply();
    size_t impact = Now();
    for (double t = 0; t < 3 && Bus()->speed > kmh / 2; t += 0.01) {
      impact = Now();
      game_.Ok("advance 0.01");
    }
    game_.Ok("key accelerate up");
    EXPECT_LE(Bus()->speed, kmh / 2) << "the bus never reached the wall";
    return impact;
  }
  // A pedestrian, whose steps are placed too, within `metres` of the camera.
  bool PeopleWithin(float metres) {
    engine::World& world = game_.engine().world();
    const glm::vec3 ear = world.FindByName("Main Camera")->transform().position();
    for (const Pedestrian* person : world.ComponentsOfType<Pedestrian>()) {
      if (glm::distance(person->transform().position(), ear) < metres) return true;
    }
    return false;
  }

  engine::MixerAudio* mix_ = nullptr;
  std::vector<float> out_;
};

TEST_F(CityDrivingSound, TheEngineNoteRisesWithTheSpeedAndFallsWhenTheGasIsLifted) {
  Load(static_cast<int>(GameMode::FreeDrive), 0);
  StartDriving();
  mix_->Capture(&out_);
  game_.Ok("advance 1");
  const double idle = DominantHz(0.5);
  GasTo(50);
  game_.Ok("advance 0.3");
  const double gas = DominantHz(0.3);
  game_.Ok("key accelerate up");
  game_.Ok("advance 1");
  const double lifted = DominantHz(0.3);
  EXPECT_NEAR(idle, 48, 4) << "the idle's note";
  EXPECT_GE(gas, 1.6 * idle) << "idle " << idle << " Hz, at 50 km/h " << gas << " Hz";
  EXPECT_LT(lifted, gas) << "gas lifted: " << lifted << " Hz";
  EXPECT_GT(Bus()->speed, 45.0f) << "still rolling: the engine let go, not the bus stopped";
}

// Each sound is heard in its own band, against the half second before it.
TEST_F(CityDrivingSound, AHeldHornHardBrakingAndACrashAreEachHeard) {
  Load(static_cast<int>(GameMode::FreeDrive), 0);
  StartDriving();
  mix_->Capture(&out_);
  GasTo(50);
  game_.Ok("advance 0.5");
  const struct {
    const char* what;
    double from_hz, to_hz;
    std::function<size_t()> act;  // the frame the sound starts at (0: now)
  } events[] = {
      {"the horn held", 300, 400,
       [&] {
         manager().EnableHorn();
         return size_t{0};
       }},
      {"braking to a stop", 2100, 2300,
       [&] {
         manager().DisableHorn();
         game_.Ok("key accelerate up");
         game_.Ok("key brake down");
         return size_t{0};
       }},
      // The impact's crack, above the engine's harmonics under load.
      {"a crash at 18 km/h", 4000, 5000,
       [&] {
         for (double t = 0; t < 10 && Bus()->speed > 0.5f; t += 0.1) {
           game_.Ok("advance 0.1");
           const auto voices = mix_->Voices();
           EXPECT_LE(std::count_if(voices.begin(), voices.end(),
                                   [](const engine::VoiceInfo& v) { return v.clip == "brake"; }),
                     1)
               << "squeals piled on each other, " << Bus()->speed << " km/h";
         }
         game_.Ok("key brake up");
         game_.Ok("advance 0.6");  // the brakes' squeal and hiss die away
         return CrashAt(18);
       }},
  };
  for (const auto& event : events) {
    SCOPED_TRACE(event.what);
    const size_t started = event.act();
    const size_t at = started ? started : Now();
    game_.Ok("advance 0.5");
    const double before = Band(event.from_hz, event.to_hz, at - Frames(0.5), at);
    const double after = Band(event.from_hz, event.to_hz, at, at + Frames(0.5));
    EXPECT_GT(after, 4 * before) << before << " -> " << after;
  }
}

TEST_F(CityDrivingSound, ADriveWithTheHornAndTheRadioNeverReachesFullScale) {
  Load(static_cast<int>(GameMode::FreeDrive), 0);
  StartDriving();
  mix_->Capture(&out_);
  game_.Ok("press GameplayManager.ChangeRadio");  // a station on
  GasTo(40);
  manager().EnableHorn();
  game_.Ok("advance 2");
  manager().DisableHorn();
  game_.Ok("key accelerate up");
  game_.Ok("key brake down");
  game_.Ok("advance 2");
  EXPECT_GT(Peak(), 0.2f) << "the drive is heard";
  EXPECT_LT(Peak(), 0.9f);
}

// Pause, resume and going home to the menu fade the sounds out and in: no step in the output is
// larger than the steps of the sounds themselves, before and after. (The radio's tunes and the
// buttons' click have sharp notes of their own, so they are left out.)
TEST_F(CityDrivingSound, PauseResumeAndASceneLoadMakeNoClick) {
  Load(static_cast<int>(GameMode::FreeDrive), 0);
  StartDriving();
  mix_->Capture(&out_);
  GasTo(30);
  game_.Ok("key accelerate up");
  game_.Ok("advance 1");
  const float driving = Jump(Now() - Frames(1), Now());
  GameplaySoundController* sounds = GameplaySoundController::instance;
  ASSERT_NE(sounds, nullptr);
  sounds->Resolve(sounds->click)->SetEnabled(false);
  const size_t from = Now();
  game_.Ok("press GameplayManager.PauseButton");
  game_.PlayClosingAds(3.8);  // the cover fades off the pause menu
  game_.Ok("advance 0.5");
  game_.Ok("press GameplayManager.ResumeButton");
  game_.Ok("advance 1");
  game_.Ok("press GameplayManager.PauseButton");  // home from the pause menu
  game_.PlayClosingAds(3.8);
  game_.Ok("advance 0.5");
  game_.Ok("press GameplayManager.HomeButton");
  game_.PlayClosingAds(6.2);
  game_.Ok("advance 1");
  ASSERT_EQ(game_.engine().scenes().activeSceneIndex(), 1) << "the menu";
  game_.Ok("advance 1");
  const float menu = Jump(Now() - Frames(1), Now());
  EXPECT_LE(Jump(from, Now()), std::max(driving, menu) + 0.02f)
      << "driving " << driving << ", in the menu " << menu;
}

// The drive a player makes: the starter, 10 s of gas, coasting, braking to a stop, the horn,
// pause and resume, then a crash. The starter runs into the idle without a silence, and nothing
// reaches full scale. BUSGAME_MIX_DUMP=FILE writes the mix (32-bit float stereo, 44.1 kHz) to
// look at.
TEST_F(CityDrivingSound, AWholeDriveFromTheStarterOnIsHeardWithoutAGapOrAClip) {
  Load(static_cast<int>(GameMode::FreeDrive), 0);
  game_.Ok("advance " + std::to_string(kOpening + 0.1));
  mix_->Capture(&out_);
  game_.Ok("press GameplayManager.StartEngine");
  game_.Ok("advance " + std::to_string(kEngineStart));
  const size_t started = Now();
  game_.Ok("key accelerate down");
  game_.Ok("advance 10");
  game_.Ok("key accelerate up");
  game_.Ok("advance 3");
  game_.Ok("key brake down");
  game_.Ok("advance 5");
  game_.Ok("key brake up");
  manager().EnableHorn();
  game_.Ok("advance 1.5");
  manager().DisableHorn();
  game_.Ok("press GameplayManager.PauseButton");
  game_.PlayClosingAds(3.8);
  game_.Ok("advance 0.5");
  game_.Ok("press GameplayManager.ResumeButton");
  CrashAt(18);
  game_.Ok("advance 2");
  if (const char* dump = std::getenv("BUSGAME_MIX_DUMP")) {
    std::ofstream(dump, std::ios::binary)
        .write(reinterpret_cast<const char*>(out_.data()),
               static_cast<std::streamsize>(out_.size() * sizeof(float)));
  }
  for (size_t at = 0; at + Frames(0.05) <= started; at += Frames(0.05)) {
    double power = 0;
    for (size_t i = 2 * at; i < 2 * (at + Frames(0.05)); ++i) power += out_[i] * out_[i];
    EXPECT_GT(power / static_cast<double>(2 * Frames(0.05)), 1e-5)
        << "silence " << at / kRate << " s after START ENGINE";
  }
  EXPECT_LT(Peak(), 0.9f);
}

// Standing at the start of the free drive, the street's traffic goes by: while a car is close on
// one side of the camera that side is louder, and while none is near both sides are the same.
TEST_F(CityDrivingSound, ACarPassingOnOneSideIsHeardOnThatSide) {
  Load(static_cast<int>(GameMode::FreeDrive), 0);
  StartDriving();
  mix_->Capture(&out_);
  engine::World& world = game_.engine().world();
  const engine::GameObject* camera = world.FindByName("Main Camera");
  ASSERT_NE(camera, nullptr);
  double car_side = 0, other_side = 0, passing = 0;
  float alone_difference = 0;
  for (double t = 0; t < 25; t += 0.1) {
    const glm::vec3 ear = camera->transform().position(), right = camera->transform().right();
    float nearest = 1e9f, side = 0;
    for (const engine::GameObject* car : world.FindAllWithTag("Traffic")) {
      const float distance = glm::distance(car->transform().position(), ear);
      if (!car->activeInHierarchy() || distance >= nearest) continue;
      nearest = distance;
      side = glm::dot(car->transform().position() - ear, right);
    }
    const size_t from = Now();
    game_.Ok("advance 0.1");
    double left = 0, right_power = 0;
    float difference = 0;
    for (size_t i = from; i < Now(); ++i) {
      left += out_[2 * i] * out_[2 * i];
      right_power += out_[2 * i + 1] * out_[2 * i + 1];
      difference = std::max(difference, std::abs(out_[2 * i] - out_[2 * i + 1]));
    }
    if (nearest < 15 && std::abs(side) > 4) {
      car_side += side < 0 ? left : right_power;
      other_side += side < 0 ? right_power : left;
      passing += 0.1;
    } else if (nearest > 45 && !PeopleWithin(12)) {
      alone_difference = std::max(alone_difference, difference);
    }
  }
  ASSERT_GE(passing, 1.0) << "no car came by";
  EXPECT_GT(car_side, 1.05 * other_side) << "the car's side " << car_side << ", the other "
                                         << other_side << " over " << passing << " s";
  EXPECT_LT(alone_difference, 1e-4f) << "with no car near, left and right are the same";
}

// The horn is heard from the bus, not from the scene's controller: with the camera beside the
// bus, the horn is on the bus's side of it, wherever the bus has driven.
TEST_F(CityDrivingSound, TheHornSoundsFromTheBus) {
  Load(static_cast<int>(GameMode::FreeDrive), 0);
  StartDriving();
  GasTo(20);
  game_.Ok("key accelerate up");
  game_.Ok("key brake down");
  for (double t = 0; t < 10 && Bus()->speed > 0.5f; t += 0.1) game_.Ok("advance 0.1");
  game_.Ok("key brake up");
  engine::GameObject* camera = game_.engine().world().FindByName("Main Camera");
  ASSERT_NE(camera, nullptr);
  camera->GetComponent<engine::DrivingCamera>()->SetEnabled(false);
  const engine::Transform& bus = Bus()->transform();
  const struct {
    const char* where;
    float right;  // metres of the camera to the bus's right
  } places[] = {{"the camera on the bus's right", 10}, {"the camera on its left", -10}};
  for (const auto& place : places) {
    SCOPED_TRACE(place.where);
    camera->transform().SetPosition(bus.position() + bus.right() * place.right);
    camera->transform().SetRotation(bus.rotation());
    mix_->Capture(&out_);
    manager().EnableHorn();
    game_.Ok("advance 0.5");
    manager().DisableHorn();
    game_.Ok("advance 0.2");
    mix_->Capture(nullptr);
    const size_t from = Now() - Frames(0.6), to = Now() - Frames(0.2);
    const double left = Band(300, 400, from, to, 0), right = Band(300, 400, from, to, 1);
    const double bus_side = place.right > 0 ? left : right, other = place.right > 0 ? right : left;
    EXPECT_GT(bus_side, 4 * other) << "left " << left << ", right " << right;
    out_.clear();
  }
}

}  // namespace
