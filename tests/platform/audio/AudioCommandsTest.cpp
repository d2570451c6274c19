/*
 * Checks that console lines and SDL events change what the sound service reports as heard. The
 * fixture builds an engine whose world holds a looping idle clip on one object and a waiting horn
 * on its child. The tests send text through the console and compare the reply's value, its lines
 * and its ok flag. Time is moved on with the frames command, so the end of a clip is reached by
 * counting frames, not by waiting.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"

namespace {

using engine::AudioSource;

// An engine as headless runs make it (the silent twin), with a bus playing its idle loop.
class AudioCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterAudioTypes(engine::Types());
    engine::EngineConfig config;
    config.device = engine::DeviceOverrides{2048, "Test", true, false};
    game = std::make_unique<engine::Engine>(config);
    engine::GameObject& bus = game->world().CreateObject("Bus");
    // The loop flag also sets playOnAwake in Add, so the idle is heard at once while the horn
    // waits for Play.
    Add(bus, "engine_idle", true);
    horn = &Add(game->world().CreateObject("Horn", &bus), "horn", false);
  }

  // The fields are filled in before the component is attached, because attaching it to a shown
  // object is what starts a playOnAwake clip.
  AudioSource& Add(engine::GameObject& object, const std::string& clip, bool loop) {
    auto source = std::make_unique<AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->playOnAwake = loop;
    return static_cast<AudioSource&>(object.AddComponent(std::move(source)));
  }

  // An empty result becomes a failed reply, so a test can read ok and value without first checking
  // that there was a reply.
  engine::ConsoleReply Run(const std::string& line) {
    auto reply = game->console().Execute(line);
    return reply ? *reply : engine::ConsoleReply::Error("(no reply)");
  }

  std::unique_ptr<engine::Engine> game;
  // Borrowed from the world that game owns; it dangles once the engine or the horn's object is
  // gone.
  AudioSource* horn = nullptr;
};

TEST_F(AudioCommandsTest, SoundsListsWhatIsHeardAndWhichObjectPlaysIt) {
  engine::ConsoleReply reply = Run("sounds");
  EXPECT_TRUE(reply.ok);
  EXPECT_EQ(reply.value, "engine_idle");
  EXPECT_EQ(reply.lines,
            (std::vector<std::string>{"listener volume 1", "engine_idle Bus volume 1 loop"}));

  horn->Play();
  game->audio().SetListenerVolume(0.5f);
  reply = Run("sounds");
  EXPECT_EQ(reply.value, "engine_idle horn");
  EXPECT_EQ(reply.lines.at(0), "listener volume 0.5");
  EXPECT_EQ(reply.lines.at(2), "horn Bus/Horn volume 1");

  // The engine's frames run the sound service: the horn's 0.8 s end it.
  EXPECT_TRUE(Run("frames 48").ok);
  // At 60 frames a second 48 frames are 0.8 s, just the horn's length, so the loop alone remains.
  EXPECT_EQ(Run("sounds").value, "engine_idle");

  // The bus source was added first, so it is at index 0. Once paused it drops out of the value but
  // keeps its line.
  game->world().ComponentsOfType<AudioSource>()[0]->Pause();
  reply = Run("sounds");
  EXPECT_EQ(reply.value, "none");
  EXPECT_EQ(reply.lines.at(1), "engine_idle Bus volume 1 loop paused");
}

TEST_F(AudioCommandsTest, AppPauseHoldsEverySoundUntilTheAppComesBack) {
  // Moves the clock off zero first; otherwise a clock that stands still could not be told from one
  // that never ran.
  EXPECT_TRUE(Run("frames 30").ok);
  EXPECT_EQ(Run("app-pause").value, "off");
  const std::string before = Run("app-pause").lines.at(0);
  EXPECT_NE(before, "game time 0.000 s");
  EXPECT_TRUE(Run("app-pause on").ok);
  engine::ConsoleReply reply = Run("sounds");
  EXPECT_EQ(reply.value, "none");
  EXPECT_EQ(reply.lines.at(0), "listener volume 1, all paused");
  EXPECT_TRUE(Run("call AudioSource.Play").ok);  // the first source: the idle loop, restarted
  EXPECT_TRUE(Run("frames 600").ok);
  EXPECT_EQ(Run("sounds").value, "none");
  reply = Run("app-pause");
  EXPECT_EQ(reply.value, "on");
  EXPECT_EQ(reply.lines.at(0), before) << "the game clock stands still meanwhile";

  EXPECT_TRUE(Run("app-pause off").ok);
  EXPECT_EQ(Run("sounds").value, "engine_idle");
  EXPECT_EQ(Run("app-pause").value, "off");
  reply = Run("app-pause maybe");
  EXPECT_FALSE(reply.ok);
  EXPECT_EQ(reply.value, "app-pause: expected on or off");
}

TEST_F(AudioCommandsTest, TheWindowGoingToTheBackgroundPausesEverySound) {
  auto window = [](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
  };
  auto app = [](Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
  };
  struct Case {
    const char* what;
    SDL_Event event;
    bool paused;
  };
  // The cases share one engine and run in order: "restored" proves something only because
  // "minimised" has just paused the sound.
  const std::vector<Case> cases = {
      {"focus lost (the game plays on beside other windows)", window(SDL_WINDOWEVENT_FOCUS_LOST),
       false},
      {"minimised", window(SDL_WINDOWEVENT_MINIMIZED), true},
      {"restored", window(SDL_WINDOWEVENT_RESTORED), false},
      {"background", app(SDL_APP_DIDENTERBACKGROUND), true},
      {"foreground", app(SDL_APP_DIDENTERFOREGROUND), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game->HandleEvent(c.event);
    EXPECT_EQ(game->audio().AllPaused(), c.paused);
    EXPECT_EQ(Run("sounds").value, c.paused ? "none" : "engine_idle");
  }
}

}  // namespace
