#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file/TextFile.h"

namespace {

namespace fs = std::filesystem;

// A file is read to its last byte, NULs and all, whether it tells its size or not; one that
// cannot be read says why and leaves nothing behind.
TEST(TextFileTest, ReadsEveryByteAndSaysWhyWhenItCannot) {
  const fs::path dir = fs::temp_directory_path() / ("textfile_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::string written(300000, 'x');
  written[7] = '\0';
  written.back() = 'z';
  {
    std::ofstream out(dir / "scene.json", std::ios::binary);
    out.write(written.data(), static_cast<std::streamsize>(written.size()));
  }
  std::string text = "left over";
  EXPECT_FALSE(engine::ReadTextFile(dir / "scene.json", text));
  EXPECT_EQ(text, written);

  // A /proc file says it is empty, yet holds text.
  EXPECT_FALSE(engine::ReadTextFile("/proc/self/status", text));
  EXPECT_NE(text.find("Name:"), std::string::npos);

  const struct {
    fs::path file;
    std::string fault;
  } faults[] = {
      {dir / "missing.json", (dir / "missing.json").string() + ": cannot be read (no such file)"},
      {dir, dir.string() + ": cannot be read (it is a folder, not a file)"},
  };
  for (const auto& c : faults) {
    text = "left over";
    const auto fault = engine::ReadTextFile(c.file, text);
    ASSERT_TRUE(fault) << c.file;
    EXPECT_EQ(*fault, c.fault);
    EXPECT_TRUE(text.empty());
  }
  fs::remove_all(dir);
}

}  // namespace
