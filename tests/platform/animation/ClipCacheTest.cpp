/*
 * Checks that clips read through SharedClip are shared while their file is unchanged and read
 * again once it changes. Each test writes walk.json into its own temporary folder, then asks
 * through Read for the clip or through Fault for the error text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/ClipCache.h"
#include "platform/scene/TypeRegistry.h"

namespace {

namespace fs = std::filesystem;

// The single key sits at time 0, so the length comes from the argument and a looping state is
// accepted.
std::string Clip(float length) {
  return R"({"states": {"walk": {"loop": true, "length": )" + std::to_string(length) +
         R"(, "tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}}})";
}

class ClipCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("clip_cache_" + std::to_string(::getpid()));
    fs::create_directories(dir / "animations");
  }
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& text, int seconds_later = 0) {
    const fs::path file = dir / "animations" / "walk.json";
    std::ofstream(file) << text;
    // Two writes within one clock tick would look alike: move the second one on.
    fs::last_write_time(file,
                        fs::file_time_type::clock::now() + std::chrono::seconds(seconds_later));
  }
  // A fault becomes null here, while Fault turns a successful read into "(read)", so each test can
  // ask for the side it expects.
  std::shared_ptr<const engine::AnimationClip> Read() {
    auto result = engine::SharedClip(dir, "animations/walk.json", engine::Types());
    auto* clip = std::get_if<std::shared_ptr<const engine::AnimationClip>>(&result);
    return clip ? *clip : nullptr;
  }
  std::string Fault() {
    auto result = engine::SharedClip(dir, "animations/walk.json", engine::Types());
    auto* fault = std::get_if<std::string>(&result);
    return fault ? *fault : "(read)";
  }

  fs::path dir;
};

TEST_F(ClipCacheTest, OneParseIsSharedUntilTheFileChanges) {
  Write(Clip(1.0f));
  const auto first = Read();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Read(), first) << "the same clip, not a second parse";

  Write(Clip(2.0f), 5);
  const auto edited = Read();
  ASSERT_NE(edited, nullptr);
  EXPECT_NE(edited, first);
  EXPECT_FLOAT_EQ(edited->FindState("walk")->length, 2.0f);
  // The first pointer still owns the old clip, so a re-read must make a new object and leave that
  // one unchanged.
  EXPECT_FLOAT_EQ(first->FindState("walk")->length, 1.0f) << "a playing animator keeps its own";
}

TEST_F(ClipCacheTest, AFaultIsReportedEveryTimeAndAMendedFileIsRead) {
  Write("{\"states\": ");
  EXPECT_NE(Fault().find("animations/walk.json"), std::string::npos) << Fault();
  EXPECT_NE(Fault(), "(read)") << "asked again: still refused, not an empty clip";
  Write(Clip(1.0f), 5);
  EXPECT_NE(Read(), nullptr);
  fs::remove(dir / "animations" / "walk.json");
  // The good clip was held a moment ago, so the file itself has to be checked on each request.
  EXPECT_NE(Fault(), "(read)") << "a removed file is not served from memory";
}

}  // namespace
