/*
 * Tests how the silent audio service keeps its voices: when they end, how pauses add up, what
 * volume results and which requests are refused. A test plays a request, keeps the returned handle
 * and steps time by hand through Frames(), then asks about the handle or reads the voice list. No
 * real clock is involved, so the frame counts are exact.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/NullAudio.h"

namespace {

using engine::PlayRequest;
using engine::VoiceId;

// 60 frames of 1/60 s, as the engine feeds the service.
void Frames(engine::Audio& audio, int count) {
  for (int i = 0; i < count; ++i) audio.Advance(1.0 / 60.0);
}

class NullAudioTest : public ::testing::Test {
 protected:
  engine::ClipLibrary clips;
  engine::NullAudio audio{clips};
};

TEST_F(NullAudioTest, AOneShotEndsAfterItsLengthOverItsPitchWhileALoopGoesOn) {
  // The frame counts below are worked out from this length, so it is checked first.
  ASSERT_NEAR(clips.Seconds("horn"), 0.8, 1e-9);
  struct Case {
    const char* what;
    PlayRequest request;
    // One less than length / pitch * 60. The horn lasts 0.8 / 1 * 60 = 48 frames, 24 at pitch 2
    // and 96 at pitch 0.5, and is gone on the last of them.
    int last_frame_alive;  // frames of 1/60 s
  };
  const std::vector<Case> cases = {
      {"one-shot", {"horn", 1, false, 1, 0}, 47},
      {"one-shot at double speed", {"horn", 1, false, 2, 0}, 23},
      {"one-shot at half speed", {"horn", 1, false, 0.5f, 0}, 95},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const VoiceId voice = audio.Play(c.request);
    // 0 is the handle of a refused request.
    ASSERT_NE(voice, 0u);
    Frames(audio, c.last_frame_alive);
    EXPECT_TRUE(audio.IsAlive(voice));
    Frames(audio, 1);
    EXPECT_FALSE(audio.IsAlive(voice));
  }
  const VoiceId loop = audio.Play({"horn", 1, true, 1, 0});
  // 10 s, over twelve times the length of the clip.
  Frames(audio, 600);
  EXPECT_TRUE(audio.IsAlive(loop));
  EXPECT_EQ(audio.AudibleClips(), std::vector<std::string>{"horn"});
  audio.Stop(loop);
  EXPECT_FALSE(audio.IsAlive(loop));
  EXPECT_TRUE(audio.Voices().empty());
}

TEST_F(NullAudioTest, APausedVoiceHoldsItsPlaceAndFinishesTheRestAfterResume) {
  const VoiceId voice = audio.Play({"horn", 1, false, 1, 0});
  Frames(audio, 30);
  audio.Pause(voice);
  Frames(audio, 600);
  EXPECT_TRUE(audio.IsAlive(voice));
  EXPECT_TRUE(audio.IsPaused(voice));
  EXPECT_TRUE(audio.AudibleClips().empty());
  audio.Resume(voice);
  EXPECT_EQ(audio.AudibleClips(), std::vector<std::string>{"horn"});
  // 30 frames before the pause and 17 after make 47; the next one is the 48th. The 600 in between
  // do not count.
  Frames(audio, 17);
  EXPECT_TRUE(audio.IsAlive(voice));
  Frames(audio, 1);
  EXPECT_FALSE(audio.IsAlive(voice));
}

TEST_F(NullAudioTest, PauseAllHoldsEveryVoiceAndKeepsOwnPausesOnResumeAll) {
  const VoiceId engine_sound = audio.Play({"engine_idle", 1, true, 1, 0});
  const VoiceId radio = audio.Play({"radio1", 1, true, 1, 0});
  audio.Pause(radio);
  audio.PauseAll();
  const VoiceId horn = audio.Play({"horn", 1, false, 1, 0});  // started in the background
  Frames(audio, 600);
  EXPECT_TRUE(audio.AllPaused());
  EXPECT_TRUE(audio.AudibleClips().empty());
  // Started during the pause, it has not moved from its beginning, so it needs its full 48 frames
  // after ResumeAll().
  EXPECT_TRUE(audio.IsAlive(horn));
  EXPECT_FALSE(audio.IsPaused(engine_sound));  // held by the pause of everything only

  audio.ResumeAll();
  // A voice's own pause is kept apart from the pause of everything, so lifting the latter does not
  // wake the radio.
  EXPECT_TRUE(audio.IsPaused(radio));
  EXPECT_EQ(audio.AudibleClips(), (std::vector<std::string>{"engine_idle", "horn"}));
  Frames(audio, 48);
  EXPECT_FALSE(audio.IsAlive(horn));
}

TEST_F(NullAudioTest, ListenerVolumeIsClampedAndScalesEveryVoice) {
  const VoiceId voice = audio.Play({"wind", 0.8f, true, 1, 0});
  struct Case {
    float set;
    float listener;
  };
  // NaN compares false with any number and could slip through a plain clamp; here it must count as
  // 0. The last case shows that an ordinary value works again afterwards.
  for (const Case& c :
       std::vector<Case>{{0.5f, 0.5f}, {-1, 0}, {2, 1}, {std::nanf(""), 0}, {0.25f, 0.25f}}) {
    SCOPED_TRACE(c.set);
    audio.SetListenerVolume(c.set);
    EXPECT_FLOAT_EQ(audio.ListenerVolume(), c.listener);
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Voices()[0].volume, 0.8f);
    // The gain is the product, 0.8 * 0.5 = 0.4 in the first case, while the voice's own volume
    // stays as it was set.
    EXPECT_FLOAT_EQ(audio.Voices()[0].gain, 0.8f * c.listener);
  }
  audio.SetListenerVolume(0);
  EXPECT_TRUE(audio.AudibleClips().empty());
  audio.SetListenerVolume(1);
  audio.SetVolume(voice, 3);
  EXPECT_FLOAT_EQ(audio.Voices()[0].gain, 1.0f);
  audio.SetVolume(voice, 0);
  EXPECT_TRUE(audio.AudibleClips().empty());
}

TEST_F(NullAudioTest, RefusesUnknownClipsAndVoicesBeyondTheMixersChannels) {
  EXPECT_EQ(audio.Play({"no_such_clip", 1, false, 1, 0}), 0u);
  // Loops, so that no voice ends and frees its place while the rest are filled.
  for (size_t i = 0; i < engine::VoiceAudio::kMaxVoices; ++i) {
    ASSERT_NE(audio.Play({"wind", 1, true, 1, 0}), 0u) << i;
  }
  // A full mixer turns the newcomer away instead of dropping an older voice.
  EXPECT_EQ(audio.Play({"click", 1, false, 1, 0}), 0u);
  // Handles of gone voices are harmless.
  audio.Stop(12345);
  audio.Pause(0);
  EXPECT_FALSE(audio.IsAlive(0));
  EXPECT_EQ(audio.Voices().size(), engine::VoiceAudio::kMaxVoices);
}

}  // namespace
