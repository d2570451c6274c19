// The audio layer's own mix, rendered on the game's clock (a frame of the book, then that
// frame's samples): headroom, click-free volume changes, no DC, pitch and stereo placement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/MixerAudio.h"

namespace {

using engine::AudioClip;
using engine::MixerAudio;

constexpr double kFrame = 1.0 / 60;

// Interleaved stereo, -1..1.
struct Output {
  std::vector<float> samples;

  size_t Frames() const { return samples.size() / 2; }
  // The default end still works when doubled: 2 * SIZE_MAX wraps to SIZE_MAX - 1, so the buffer's
  // size remains the smaller bound.
  float Peak(size_t from = 0, size_t to = SIZE_MAX) const {
    float peak = 0;
    for (size_t i = 2 * from; i < std::min(samples.size(), 2 * to); ++i) {
      peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
  }
  // The largest step from one sample to the next on either side, over frames from..to.
  float Jump(size_t from, size_t to) const {
    float jump = 0;
    // Starts at frame 1 at the earliest, since each frame is compared with the one before it.
    for (size_t f = std::max<size_t>(from, 1); f < std::min(Frames(), to); ++f) {
      for (int c = 0; c < 2; ++c) {
        jump = std::max(jump, std::abs(samples[2 * f + c] - samples[2 * (f - 1) + c]));
      }
    }
    return jump;
  }
  // Unlike Peak and Jump this does not clip its range: from must be below to, and to must not
  // exceed Frames().
  double Mean(size_t from, size_t to, int channel) const {
    double sum = 0;
    for (size_t f = from; f < to; ++f) sum += samples[2 * f + channel];
    return sum / static_cast<double>(to - from);
  }
  double Rms(size_t from, size_t to, int channel) const {
    double sum = 0;
    for (size_t f = from; f < to; ++f) sum += samples[2 * f + channel] * samples[2 * f + channel];
    return std::sqrt(sum / static_cast<double>(to - from));
  }
  // Upward zero crossings a second of the left side, over frames from..to.
  double Crossings(size_t from, size_t to) const {
    int count = 0;
    for (size_t f = from + 1; f < to; ++f) count += samples[2 * (f - 1)] < 0 && samples[2 * f] >= 0;
    return count * AudioClip::kSampleRate / static_cast<double>(to - from);
  }
};

class MixerTest : public ::testing::Test {
 protected:
  // Frames of game time: the book advanced, then the mix of that frame rendered.
  void Run(double seconds) {
    // Adding 1/60 again and again can end a hair short of the target; the slack keeps that from
    // running one frame too many.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) {
      audio_.Advance(kFrame);
      // A frame is worth 735 samples, but the sum may land just under a whole number. The part cut
      // off is carried to the next frame, so the samples rendered do not drift from the game's
      // clock.
      owed_ += kFrame * AudioClip::kSampleRate;
      const int frames = static_cast<int>(owed_);
      owed_ -= frames;
      const size_t at = out_.samples.size();
      // Grown before the pointer is taken, because resizing may move the buffer.
      out_.samples.resize(at + 2 * static_cast<size_t>(frames));
      audio_.mixer().Render(out_.samples.data() + at, frames);
    }
  }
  size_t Now() const { return out_.Frames(); }
  static size_t At(double seconds) { return static_cast<size_t>(seconds * AudioClip::kSampleRate); }

  // Declared before audio_, which is built on it and must be destroyed first.
  engine::ClipLibrary clips_;
  MixerAudio audio_{clips_};
  Output out_;
  double owed_ = 0;
};

TEST_F(MixerTest, EverythingAtOnceAtFullVolumeStaysBelowFullScale) {
  for (const char* clip : {"engine_idle", "wind", "radio1"}) audio_.Play({clip, 1, true, 1, 0});
  for (const char* clip : {"engine_rev", "horn", "crash", "brake"}) audio_.Play({clip, 1, false});
  Run(1.5);
  EXPECT_LT(out_.Peak(), 0.9f);
  EXPECT_GT(out_.Peak(), 0.3f) << "and still loud";
  // The 16-bit output is checked as well: a tenth of a second in stereo, each sample below 29490.
  std::vector<int16_t> device(2 * 4410);
  audio_.mixer().Render(device.data(), 4410);
  for (int16_t sample : device) ASSERT_LT(std::abs(sample), 32767 * 9 / 10);
}

// Pausing, resuming, a volume change and a stop each fade over a few milliseconds: no step
// larger than the sound's own steps plus the ramp's.
TEST_F(MixerTest, PauseResumeVolumeAndStopMakeNoClick) {
  const engine::VoiceId engine = audio_.Play({"engine_idle", 1, true});
  const engine::VoiceId radio = audio_.Play({"radio2", 0.8f, true});
  Run(0.5);
  // The loudest step of the undisturbed sound, taken from 0.1 s on so that the voices' start does
  // not raise the limit.
  const float own = out_.Jump(At(0.1), Now());
  ASSERT_GT(own, 0.0f);
  const struct {
    const char* what;
    // The changes run in order on the same two voices, so each resume or raise undoes the one
    // before it; the engine is stopped last.
    std::function<void()> act;
  } changes[] = {
      {"pause all", [&] { audio_.PauseAll(); }},
      {"resume all", [&] { audio_.ResumeAll(); }},
      {"listener down", [&] { audio_.SetListenerVolume(0.1f); }},
      {"listener up", [&] { audio_.SetListenerVolume(1.0f); }},
      {"radio paused", [&] { audio_.Pause(radio); }},
      {"radio resumed", [&] { audio_.Resume(radio); }},
      {"engine stopped", [&] { audio_.Stop(engine); }},
  };
  for (const auto& change : changes) {
    SCOPED_TRACE(change.what);
    const size_t from = Now();
    change.act();
    Run(0.2);
    // Starts one frame early to include the step from the last sample before the change to the
    // first one after it.
    EXPECT_LE(out_.Jump(from - 1, Now()), own + 0.01f);
  }
}

TEST_F(MixerTest, TheIdleEngineCarriesNoDcOffset) {
  audio_.Play({"engine_idle", 1, true});
  Run(2.0);
  for (int channel = 0; channel < 2; ++channel) {
    // The clip is 1 s long, so the last second holds one whole loop and the mean is not skewed by
    // a cut cycle.
    EXPECT_NEAR(out_.Mean(At(1.0), Now(), channel), 0.0, 0.001);
  }
  EXPECT_GT(out_.Rms(At(1.0), Now(), 0), 0.05) << "the engine is heard";
}

// A pure tone's pitch follows SetPitch smoothly; its pan places it.
TEST(MixerToneTest, PitchAndPanFollowTheVoice) {
  // A library with a single made-up recipe. 200 Hz over 1 s is 200 whole cycles, so the loop joins
  // up without upsetting the count.
  engine::ClipLibrary clips({{"tone", 1.0, true, 0.5f, [](double seconds) {
                                std::vector<float> s(static_cast<size_t>(seconds * 44100));
                                for (size_t i = 0; i < s.size(); ++i) {
                                  s[i] = static_cast<float>(std::sin(2 * M_PI * 200 * i / 44100.0));
                                }
                                return s;
                              }}});
  MixerAudio audio(clips);
  const engine::VoiceId tone = audio.Play({"tone", 1, true});
  Output out;
  // Renders straight from the mixer without advancing the book, and returns the first and
  // one-past-last frame of the new stretch.
  auto render = [&](double seconds) {
    const size_t at = out.samples.size();
    const auto frames = static_cast<size_t>(seconds * 44100);
    out.samples.resize(at + 2 * frames);
    audio.mixer().Render(out.samples.data() + at, static_cast<int>(frames));
    return std::pair{at / 2, at / 2 + frames};
  };
  const auto [a0, a1] = render(0.5);
  // Leaves out the first 0.1 s, while the voice settles. The other 0.4 s hold about 80 crossings,
  // each worth 2.5 Hz, so the tolerance of 10 allows four.
  EXPECT_NEAR(out.Crossings(a0 + 4410, a1), 200, 10);
  audio.SetPitch(tone, 1.5f);
  const auto [b0, b1] = render(0.5);
  EXPECT_NEAR(out.Crossings(b0 + 4410, b1), 300, 10);
  audio.SetPan(tone, -1.0f);
  const auto [c0, c1] = render(0.3);
  EXPECT_GT(out.Rms(c0 + 4410, c1, 0), 0.1);
  EXPECT_LT(out.Rms(c0 + 4410, c1, 1), 0.01) << "all on the left";
  // Covers the last frame before the pan change and the 0.1 s after it, where the move to the left
  // takes place.
  EXPECT_LE(out.Jump(b1 - 1, c0 + 4410), out.Jump(a0 + 4410, a1) + 0.01f) << "moved, not jumped";
}

}  // namespace
