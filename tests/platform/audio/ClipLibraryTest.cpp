/*
 * Checks the clips the library makes: their names, lengths, loudness and loop flags, and that
 * rendering the same clip twice gives the same samples. Further tests hand small recipes of their
 * own straight to the renderer, to see how it joins a loop's end to its start and how it scales
 * the level. The helpers measure 16-bit samples by average and by peak.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/ClipLibrary.h"
#include "platform/audio/Synth.h"

namespace {

using engine::AudioClip;

// Full scale counts as 1. The samples must not be empty, since the sum is divided by their number.
double Rms(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size())) / 32767.0;
}

int Peak(const std::vector<int16_t>& samples) {
  int peak = 0;
  // Widened to int so that -32768 gives 32768, which a 16-bit value cannot hold.
  for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// The clips the game's scenes name, with the length each is made to.
struct Named {
  const char* name;
  double seconds;
  bool loops;
};
// The last length, 32 * 30.0 / 140, is about 6.857 s; the 30.0 keeps the division from dropping
// its fraction.
const std::vector<Named> kGameClips = {
    {"engine_idle", 1.0, true},   {"engine_rev", 1.0, true},
    {"engine_start", 1.6, false}, {"horn", 0.8, true},
    {"crash", 1.2, false},        {"door", 0.6, false},
    {"brake", 1.0, false},        {"gear", 0.25, false},
    {"wind", 3.0, true},          {"car_engine", 1.0, true},
    {"footsteps", 2.0, true},     {"click", 0.05, false},
    {"coin", 0.4, false},         {"win", 1.5, false},
    {"fail", 1.2, false},         {"scream1", 1.0, false},
    {"scream2", 1.2, false},      {"scream3", 0.7, false},
    {"ambient_city1", 4.0, true}, {"ambient_city2", 4.0, true},
    {"ambient_city3", 4.0, true}, {"ambient_city4", 4.0, true},
    {"ambient_city5", 4.0, true}, {"ambient_city6", 4.0, true},
    {"ambient_city7", 4.0, true}, {"radio1", 8.0, true},
    {"radio2", 9.6, true},        {"radio3", 32 * 30.0 / 140, true},
};

TEST(ClipLibraryTest, EveryGameClipIsSoundOfItsLength) {
  const engine::ClipLibrary library;
  // With the Has check below, equal counts mean the library holds these names and no others; a new
  // clip needs a row here too.
  EXPECT_EQ(library.Names().size(), kGameClips.size());
  for (const Named& named : kGameClips) {
    SCOPED_TRACE(named.name);
    ASSERT_TRUE(library.Has(named.name));
    const auto clip = library.Get(named.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples.size(), engine::synth::SampleCount(named.seconds));
    // One sample lasts about 0.000023 s, so the tolerance allows for a length rounded to whole
    // samples.
    EXPECT_NEAR(library.Seconds(named.name), named.seconds, 1e-4);
    EXPECT_EQ(clip->loops, named.loops);
    // Loud enough to hear over its whole length, normalised below clipping.
    EXPECT_GT(Rms(clip->samples), 0.02);
    EXPECT_GT(Peak(clip->samples), 32767 / 4);
    EXPECT_LT(Peak(clip->samples), 32767);
  }
  EXPECT_FALSE(library.Has("no_such_clip"));
  EXPECT_EQ(library.Get("no_such_clip"), nullptr);
  EXPECT_EQ(library.Seconds("no_such_clip"), 0.0);
}

TEST(ClipLibraryTest, AClipIsTheSameEveryTimeItIsMade) {
  const engine::ClipLibrary first;
  const engine::ClipLibrary second;
  // Two libraries each render the clip for themselves, so equal samples show that any noise in it
  // repeats exactly.
  for (const char* name : {"crash", "ambient_city5", "scream2"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(first.Get(name)->samples, second.Get(name)->samples);
    EXPECT_EQ(first.Get(name), first.Get(name));  // rendered once
  }
}

// A 10.5 Hz cosine cut at 1 s ends half a cycle off its start: a click at the seam unless the tail
// is folded into the head.
TEST(ClipLibraryTest, ALoopRunsIntoItsStartWithoutAJump) {
  auto sine = [](double seconds) {
    return engine::synth::Render(seconds, [](double t) {
      return static_cast<float>(std::cos(6.283185307179586 * 10.5 * t));
    });
  };
  // At level 0.8 the peak is about 26214, and neighbouring samples differ by at most about 39.
  // Unfolded, the seam falls from peak to trough, about 52000, far beyond ten such steps.
  for (bool loops : {false, true}) {
    SCOPED_TRACE(loops);
    const AudioClip clip = engine::RenderClip({"sine", 1.0, loops, 0.8f, sine});
    ASSERT_EQ(clip.samples.size(), 44100u);
    int largest_step = 0;
    for (size_t i = 1; i < clip.samples.size(); ++i) {
      largest_step = std::max(largest_step, std::abs(clip.samples[i] - clip.samples[i - 1]));
    }
    const int seam = std::abs(clip.samples.front() - clip.samples.back());
    if (loops) {
      EXPECT_LE(seam, largest_step);
    } else {
      EXPECT_GT(seam, 10 * largest_step);
    }
  }
}

TEST(ClipLibraryTest, ASilentRecipeStaysSilentAndLoudOnesAreNormalised) {
  auto level = [](float value) {
    // Captures the value by copy, as the returned function is called after level has ended.
    return [value](double seconds) { return engine::synth::Samples(44100 * seconds, value); };
  };
  // Silence has no peak to scale by, so it must come out as zeros instead of a division by zero.
  EXPECT_EQ(Peak(engine::RenderClip({"quiet", 0.5, false, 0.8f, level(0)}).samples), 0);
  // The constant 7 is scaled to the recipe's 0.5: half of 32767 is 16383.5, which rounds to 16384.
  EXPECT_EQ(Peak(engine::RenderClip({"loud", 0.5, false, 0.5f, level(7)}).samples), 16384);
}

}  // namespace
