/*
 * Tests how a source component turns its fields, its object's visibility and calls made on it into
 * voices of the sound service. Most tests use a fixture that puts a silent service into a test
 * world and steps both together, then read the service's voices and the recent log. Two tests
 * stand apart with their own service and a camera: one measures the mixed samples for left and
 * right, the other follows a voice as its source moves in and out of reach. The service has to be
 * in the world's services before a source can be heard.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MixerAudio.h"
#include "platform/audio/NullAudio.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Transform.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

// Looks for a part of a line, so a test need not spell out the whole message. Old lines match too,
// which is why SetUp and the tests clear the log before expecting a new message.
bool Logged(const std::string& fragment) {
  for (const std::string& line : engine::log::Recent()) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterAudioTypes(engine::Types());
    engine::log::ClearRecent();
    t.world.mutable_services().audio = &audio;
  }

  // Sets the fields before attaching, since a source on a shown object starts playing within
  // AddComponent, before any frame has run.
  AudioSource& Source(GameObject& object, const std::string& clip, bool loop = true,
                      bool play_on_awake = true) {
    auto source = std::make_unique<AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->playOnAwake = play_on_awake;
    return static_cast<AudioSource&>(object.AddComponent(std::move(source)));
  }

  std::vector<std::string> Audible() const { return audio.AudibleClips(); }

  // Frames as the engine runs them: the world, then the sound service on real time.
  void Frames(int count) {
    // The world steps first, so changes the sources make in a frame reach the service before it
    // moves on by the same 1/60 s.
    for (int i = 0; i < count; ++i) {
      t.Frames(1);
      audio.Advance(1.0 / 60.0);
    }
  }

  // The order matters: audio is built on clips and the world points to audio. Members are
  // destroyed in reverse, so the world and its sources go first, while the service they may still
  // call exists.
  engine::ClipLibrary clips;
  engine::NullAudio audio{clips};
  TestWorld t;
};

TEST_F(AudioSourceTest, PlaysOnAwakeWhenShownAndAgainEachTimeItIsShown) {
  GameObject& bus = t.world.CreateObject("Bus");
  AudioSource& engine_sound = Source(bus, "engine_idle");
  GameObject& radio = t.world.CreateObject("Radio");
  Source(radio, "radio1", true, false);
  EXPECT_TRUE(engine_sound.isPlaying());
  EXPECT_EQ(Audible(), std::vector<std::string>{"engine_idle"});

  GameObject& later = t.world.CreateObject("Later");
  // Hidden before the source is added, so playOnAwake has nothing to start until the object is
  // shown.
  later.SetActive(false);
  Source(later, "wind");
  EXPECT_EQ(Audible(), std::vector<std::string>{"engine_idle"});
  later.SetActive(true);
  EXPECT_EQ(Audible(), (std::vector<std::string>{"engine_idle", "wind"}));
  later.SetActive(false);
  later.SetActive(true);
  // Hiding and showing again must replace the voice, not add one. The radio never started, so the
  // two voices are the idle at index 0 and the wind at index 1.
  EXPECT_EQ(audio.Voices().size(), 2u);
  EXPECT_EQ(audio.Voices()[1].source, later.id());
}

TEST_F(AudioSourceTest, HidingDisablingOrDestroyingStopsTheClip) {
  struct Case {
    const char* what;
    std::function<void(GameObject& parent, AudioSource& source)> act;
  };
  // Each way of silencing a source is applied to a fresh parent and child, on the child itself or
  // through its parent.
  const std::vector<Case> cases = {
      {"object hidden", [](GameObject&, AudioSource& s) { s.gameObject().SetActive(false); }},
      {"parent hidden", [](GameObject& parent, AudioSource&) { parent.SetActive(false); }},
      {"component disabled", [](GameObject&, AudioSource& s) { s.SetEnabled(false); }},
      {"object destroyed",
       [this](GameObject&, AudioSource& s) { t.world.Destroy(s.gameObject()); }},
      {"parent destroyed", [this](GameObject& parent, AudioSource&) { t.world.Destroy(parent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& parent = t.world.CreateObject("Bus");
    GameObject& horn = t.world.CreateObject("Horn", &parent);
    AudioSource& source = Source(horn, "horn");
    Frames(1);
    ASSERT_EQ(Audible(), std::vector<std::string>{"horn"});
    // Taken before the action, because destroying the parent leaves the reference unusable; the id
    // can still be looked up afterwards and then finds nothing.
    const uint64_t parent_id = parent.id();
    c.act(parent, source);
    Frames(1);
    EXPECT_TRUE(audio.Voices().empty());
    // Clear up for the next case, unless this one destroyed it already.
    if (GameObject* left = t.world.Resolve(parent_id)) t.world.Destroy(*left);
    Frames(1);
  }
}

TEST_F(AudioSourceTest, PlayRestartsStopEndsAndPauseHolds) {
  GameObject& bus = t.world.CreateObject("Bus");
  AudioSource& horn = Source(bus, "horn", false, false);
  horn.Play();
  Frames(30);
  // The horn lasts 48 frames. Without a restart it would end 18 frames from here; with one it
  // still plays after 47 more and ends on the 48th.
  horn.Play();  // from the start again, on one voice
  EXPECT_EQ(audio.Voices().size(), 1u);
  Frames(47);
  EXPECT_TRUE(horn.isPlaying());
  Frames(1);
  EXPECT_FALSE(horn.isPlaying());

  horn.Play();
  horn.Pause();
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_TRUE(horn.isPaused());
  // Two seconds, far more than the 0.8 s clip: had the pause let time run on, there would be
  // nothing left to resume.
  Frames(120);
  horn.UnPause();
  EXPECT_TRUE(horn.isPlaying());
  horn.Stop();
  EXPECT_FALSE(horn.isPlaying());
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSourceTest, AChangedClipAndVolumeAreHeard) {
  GameObject& bus = t.world.CreateObject("Bus");
  AudioSource& source = Source(bus, "radio1");
  // A volume written straight to the field reaches the voice with the next frame, whereas
  // SetVolume below is heard without one.
  source.volume = 0.3f;
  Frames(1);
  EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.3f);
  source.SetVolume(0);
  EXPECT_TRUE(Audible().empty());
  source.SetVolume(1);
  // Naming another clip is followed by Play here, which swaps the voice's clip and leaves a single
  // audible voice.
  source.clip = "radio2";
  source.Play();
  EXPECT_EQ(Audible(), std::vector<std::string>{"radio2"});
}

TEST_F(AudioSourceTest, BadValuesAreReportedWithTheObjectAndClamped) {
  GameObject& canvas = t.world.CreateObject("Canvas");
  GameObject& button = t.world.CreateObject("Button", &canvas);
  // Hidden while the bad values go in, so that showing the button is the moment they are checked.
  // The source has playOnAwake off, yet its clip name is reported all the same.
  button.SetActive(false);
  AudioSource& source = Source(button, "klick", false, false);
  source.volume = 1.5f;
  source.pitch = 0;
  button.SetActive(true);
  EXPECT_TRUE(Logged("AudioSource on \"Canvas/Button\": volume 1.5 is outside 0..1; using 1"));
  EXPECT_TRUE(Logged("pitch 0 is outside 0.25..4; using 0.25"));
  EXPECT_TRUE(Logged("clip \"klick\" is unknown; expected one of: ambient_city1"));
  // Empties the log so that the next match can come only from Play, not from the check made when
  // the button was shown.
  engine::log::ClearRecent();
  source.Play();
  EXPECT_TRUE(Logged("clip \"klick\" is unknown"));
  EXPECT_TRUE(audio.Voices().empty());

  // A known clip this time, so the refusal can only be due to the disabled component.
  source.clip = "click";
  source.SetEnabled(false);
  source.Play();
  EXPECT_TRUE(Logged("cannot play \"click\" while hidden or disabled"));
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(AudioSourceTest, ScenesAuthorSourcesAndOperationsReachThemByName) {
  // The second source leaves out playOnAwake and is expected to stay silent, so one voice exists
  // after waking.
  const char* text = R"({"objects": [{"name": "Bus", "components": [
      {"type": "AudioSource", "clip": "engine_idle", "volume": 0.5, "loop": true,
       "playOnAwake": true, "pitch": 1.5},
      {"type": "AudioSource", "clip": "horn"}]}]})";
  auto result = engine::ParseScene(text, "scenes/test.json", engine::Types());
  // ParseScene returns either the scene or a message as a string; the message is printed if the
  // parse failed.
  ASSERT_TRUE(std::holds_alternative<engine::SceneDef>(result)) << std::get<std::string>(result);
  t.world.WakeScene(engine::BuildScene(t.world, std::get<engine::SceneDef>(result)));
  ASSERT_EQ(audio.Voices().size(), 1u);
  const engine::VoiceInfo voice = audio.Voices()[0];
  EXPECT_EQ(voice.clip, "engine_idle");
  EXPECT_FLOAT_EQ(voice.volume, 0.5f);
  EXPECT_TRUE(voice.loop);
  EXPECT_FLOAT_EQ(voice.pitch, 1.5f);

  const engine::TypeInfo* type = engine::Types().Find("AudioSource");
  ASSERT_NE(type, nullptr);
  auto sources = t.world.ComponentsOfType<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  struct Step {
    const char* operation;
    const char* argument;
    size_t source;
    std::vector<std::string> audible;
  };
  // The steps build on each other, each naming the source it acts on: 0 is the idle, 1 the horn.
  // By the last step the idle is still at volume 0, so stopping the horn leaves nothing audible.
  // No frames run in between, so the horn cannot end by itself.
  const std::vector<Step> steps = {
      {"Play", "", 1, {"engine_idle", "horn"}},
      {"Pause", "", 0, {"horn"}},
      {"UnPause", "", 0, {"engine_idle", "horn"}},
      {"SetVolume", "0", 0, {"horn"}},
      {"Stop", "", 1, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.operation);
    const engine::OperationInfo* op = type->FindOperation(step.operation);
    ASSERT_NE(op, nullptr);
    op->call(*sources[step.source], step.argument);
    EXPECT_EQ(Audible(), step.audible);
  }
}

TEST_F(AudioSourceTest, AWorldWithoutSoundKeepsSourcesSilent) {
  // Takes away the service SetUp installed, before the source is added. Attaching, playing,
  // pausing, stepping and destroying must then all manage without one.
  t.world.mutable_services().audio = nullptr;
  GameObject& bus = t.world.CreateObject("Bus");
  AudioSource& source = Source(bus, "horn");
  source.Play();
  source.Pause();
  source.SetVolume(0.5f);
  Frames(2);
  EXPECT_FALSE(source.isPlaying());
  t.world.Destroy(bus);
  Frames(1);
}

}  // namespace

namespace {

// A car passing the camera from left to right, heard through the mix: louder on the left while
// it is on the left, then on the right; a source that is not placed stays in the middle.
TEST(AudioSourcePlacementTest, APlacedSourceIsHeardOnItsSideOfTheCamera) {
  engine::RegisterAudioTypes(engine::Types());
  engine::ClipLibrary clips;
  engine::MixerAudio audio{clips};
  TestWorld t;
  t.world.mutable_services().audio = &audio;
  GameObject& camera = t.world.CreateObject("Camera");
  camera.AddComponent<engine::Camera>();
  GameObject& car = t.world.CreateObject("Car");
  auto& engine_sound = car.AddComponent<AudioSource>();
  engine_sound.clip = "engine_idle";
  engine_sound.loop = true;
  // Fully placed, so the car's position decides its side. The radio keeps the default blend and
  // serves as the contrast.
  engine_sound.spatialBlend = 1.0f;
  GameObject& radio = t.world.CreateObject("Radio");
  auto& music = radio.AddComponent<AudioSource>();
  music.clip = "radio1";
  music.loop = true;
  const struct {
    float x;
    int louder;  // -1 left, 1 right
  } passes[] = {{-8.0f, -1}, {8.0f, 1}};
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.x);
    // Moved before Play, so the voice starts on the right side instead of sliding over from the
    // last pass.
    car.transform().SetPosition({pass.x, 0, 10});
    engine_sound.Play();
    std::vector<float> out;
    audio.Capture(&out);
    for (int i = 0; i < 30; ++i) {
      t.Frames(1);
      audio.Advance(1.0 / 60.0);
    }
    // The buffer belongs to this pass, so the service must let go of it before it is destroyed.
    audio.Capture(nullptr);
    double left = 0, right = 0;
    // Skips the first half, where the voice is still starting. The samples are left and right in
    // turn, so the start index must be even: 30 frames at 44100 Hz are 22050 pairs or 44100
    // floats, and half of that is 22050.
    for (size_t i = out.size() / 2; i + 1 < out.size(); i += 2) {
      left += out[i] * out[i];
      right += out[i + 1] * out[i + 1];
    }
    // The sums are of squares, so a factor of 4 means the near side has more than twice the
    // amplitude of the far one.
    EXPECT_GT(pass.louder < 0 ? left : right, 4 * (pass.louder < 0 ? right : left));
    engine_sound.Stop();
  }
  music.Play();
  t.Frames(1);
  const std::vector<engine::VoiceInfo> voices = audio.Voices();
  ASSERT_FALSE(voices.empty());
  // The music was started last, so its voice is at the back of the list.
  EXPECT_EQ(voices.back().clip, "radio1");
  EXPECT_EQ(voices.back().pan, 0.0f) << "music is not placed";
}

}  // namespace

namespace {

// A car's hum with a reach of 30 m, the camera at the origin: out of reach it holds no voice (but
// is still playing, and comes back), nearer it is louder, and it leaves the last voices free.
TEST(AudioSourceReachTest, ASourceIsHeardOnlyWithinItsReachAndLeavesVoicesForTheRest) {
  engine::RegisterAudioTypes(engine::Types());
  engine::ClipLibrary clips;
  engine::NullAudio audio{clips};
  TestWorld t;
  t.world.mutable_services().audio = &audio;
  t.world.CreateObject("Camera").AddComponent<engine::Camera>();
  GameObject& car = t.world.CreateObject("Car");
  auto& hum = car.AddComponent<AudioSource>();
  hum.clip = "car_engine";
  hum.loop = true;
  hum.volume = 0.5f;
  hum.spatialBlend = 1.0f;
  hum.maxDistance = 30.0f;
  // Reads the car's volume from the service, not from the component. The -1 lies below any real
  // volume, so a place with both bounds at -1 demands that there is no voice at all.
  auto gain = [&]() -> float {
    for (const engine::VoiceInfo& voice : audio.Voices()) {
      if (voice.clip == "car_engine") return voice.volume;
    }
    return -1.0f;  // no voice
  };
  // The car starts out of reach, comes nearer until it stands at the camera with its full 0.5,
  // then leaves again. This covers gaining a voice without a new Play as well as losing it.
  const struct {
    float z;
    float least, most;  // its voice's volume; -1: none
  } places[] = {{50, -1, -1}, {20, 0.04f, 0.07f}, {5, 0.3f, 0.4f}, {0, 0.5f, 0.5f}, {40, -1, -1}};
  // Placed at 50 m before Play, so the source is started while already out of reach.
  car.transform().SetPosition({0, 0, places[0].z});
  hum.Play();
  for (const auto& place : places) {
    SCOPED_TRACE(place.z);
    car.transform().SetPosition({0, 0, place.z});
    t.Frames(1);
    EXPECT_GE(gain(), place.least);
    EXPECT_LE(gain(), place.most);
    EXPECT_TRUE(hum.isPlaying()) << "a loop out of reach comes back";
  }
  hum.Stop();
  car.transform().SetPosition({0, 0, 0});
  t.Frames(1);
  EXPECT_EQ(gain(), -1.0f) << "stopped, it stays silent within reach";

  // The bus and the street have taken all but the last free voices: the car waits its turn.
  std::vector<engine::VoiceId> others;
  // Stops when exactly the reserved number is free. The placed car must then go without, while a
  // Play made directly on the service still gets one of the reserved voices.
  while (audio.FreeVoices() > AudioSource::kVoicesKeptFree) {
    others.push_back(audio.Play({"engine_idle", 1.0f, true}));
  }
  hum.Play();
  t.Frames(1);
  EXPECT_EQ(gain(), -1.0f);
  EXPECT_NE(audio.Play({"horn", 1.0f, true}), 0u) << "the horn still has a voice";
  // The horn keeps its voice, but freeing the others lifts the count above the reserve. The car
  // gets a voice on the next frame without being played again.
  for (engine::VoiceId voice : others) audio.Stop(voice);
  t.Frames(1);
  EXPECT_GT(gain(), 0.0f) << "voices free again: the car is heard";
}

}  // namespace
