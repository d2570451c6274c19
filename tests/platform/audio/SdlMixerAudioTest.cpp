/*
 * Checks that the real mixer's output agrees with the list of voices the service keeps. The tests
 * play through SDL's disk driver, let real time pass, then close the device and count the non-zero
 * words in the file it wrote. The driver is chosen through the environment before the device
 * opens, and one device can be open at a time, so it is closed before each reopening.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/SdlMixerAudio.h"

namespace {

using engine::SdlMixerAudio;

// Runs the real mixer on SDL's disk driver, which writes what it mixes to a file at the pace of
// a sound card.
class SdlMixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time from writing to one file.
    file_ = std::filesystem::temp_directory_path() /
            ("busgame-audio-" + std::to_string(::getpid()) + ".raw");
    // SDL reads these variables when it opens the audio, so they must be set before Open().
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    audio_ = SdlMixerAudio::Open(clips_);
    if (!audio_) GTEST_SKIP() << "the disk audio driver cannot open here";
  }

  void TearDown() override {
    // Closes the device first, since it writes to the file removed below.
    audio_.reset();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file_);
  }

  // Lets the device mix for `ms` of real time, feeding the book as frames would.
  void Play(int ms) {
    for (int elapsed = 0; elapsed < ms; elapsed += 10) {
      // Two clocks move together: the delay gives the device time to mix, and Advance() tells the
      // book that the same 10 ms have passed.
      SDL_Delay(10);
      audio_->Advance(0.01);
    }
  }

  // Closes the device and counts the 16-bit words of its output that are not zero.
  size_t LoudWords() {
    // Leaves `audio_` null, so a test must call Reopen() before it uses the device again.
    audio_.reset();
    std::ifstream in(file_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_GT(bytes.size(), 4000u) << "the driver wrote (almost) nothing";
    size_t loud = 0;
    // The OR is zero only when both bytes are, so the byte order does not matter.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) loud += (bytes[i] | bytes[i + 1]) != 0;
    return loud;
  }

  void Reopen() {
    audio_.reset();
    audio_ = SdlMixerAudio::Open(clips_);
    ASSERT_NE(audio_, nullptr);
  }

  engine::ClipLibrary clips_;
  std::unique_ptr<SdlMixerAudio> audio_;
  std::filesystem::path file_;
};

TEST_F(SdlMixerAudioTest, WhatTheBookSaysIsAudibleIsWhatReachesTheOutput) {
  struct Case {
    const char* what;
    std::function<void(SdlMixerAudio&)> setup;
    bool loud;
  };
  const std::vector<Case> cases = {
      {"a played clip",
       [](SdlMixerAudio& a) {
         a.Play({"horn", 1, false, 1, 0});
       },
       true},
      {"at a higher pitch",
       [](SdlMixerAudio& a) {
         a.Play({"horn", 1, false, 1.5f, 0});
       },
       true},
      {"nothing played", [](SdlMixerAudio&) {}, false},
      {"listener volume 0",
       [](SdlMixerAudio& a) {
         a.SetListenerVolume(0);
         a.Play({"horn", 1, true, 1, 0});
       },
       false},
      {"voice at volume 0",
       [](SdlMixerAudio& a) {
         a.Play({"horn", 0, true, 1, 0});
       },
       false},
      {"all paused",
       [](SdlMixerAudio& a) {
         a.PauseAll();
         a.Play({"horn", 1, true, 1, 0});
       },
       false},
      {"voice paused",
       [](SdlMixerAudio& a) {
         engine::VoiceId voice = a.Play({"horn", 1, true, 1, 0});
         a.Pause(voice);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reopen();
    c.setup(*audio_);
    // Asked before LoudWords() closes the device. The 150 ms below are much shorter than the horn,
    // so a voice heard now is still sounding at the end.
    const bool audible = !audio_->AudibleClips().empty();
    Play(150);
    const size_t loud = LoudWords();
    EXPECT_EQ(audible, c.loud);
    if (c.loud) {
      EXPECT_GT(loud, 1000u);
    } else {
      EXPECT_EQ(loud, 0u);
    }
  }
}

TEST_F(SdlMixerAudioTest, AOneShotLeavesTheBookWhenTheMixerHasPlayedIt) {
  const engine::VoiceId click = audio_->Play({"click", 1, false, 1, 0});
  const engine::VoiceId loop = audio_->Play({"engine_idle", 1, true, 1, 0});
  ASSERT_NE(click, 0u);
  // Far longer than the 0.05 s click, which leaves room for the device's buffering.
  Play(400);
  EXPECT_FALSE(audio_->IsAlive(click));
  EXPECT_TRUE(audio_->IsAlive(loop));
  EXPECT_EQ(audio_->Play({"no_such_clip", 1, false, 1, 0}), 0u);
}

// The fixture's device is still open, so a second Open() gives null.
TEST_F(SdlMixerAudioTest, TheDeviceOpensOnce) { EXPECT_EQ(SdlMixerAudio::Open(clips_), nullptr); }

}  // namespace
