/*
 * Tests the device layer that opens web addresses, reports memory, model and network state, and
 * keeps the frame rate, vibration and quit requests. One table of addresses drives both the check
 * on the address alone and the OpenURL path, so the two cannot drift apart. Most tests keep the
 * browser launch off; the FakeBrowserTest fixture turns PATH to a private folder and lets a shell
 * script record what a launched program receives. Log lines are read back as evidence, so tests
 * that count them clear the recent log first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/SystemDevice.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct UrlCase {
  std::string url;
  bool openable;
};

std::vector<UrlCase> UrlCases() {
  return {
      // Plain web addresses, any scheme case.
      {"http://example.com", true},
      {"https://example.com/", true},
      {"HTTPS://Example.COM/Path?q=1#top", true},
      {"hTtP://example.com", true},
      {"https://example.com?q=1", true},
      {"https://example.com#frag", true},
      {"https://sub.example.co.uk/a/b.html", true},
      {"https://example.com:8443/x", true},
      {"https://example.com:/x", true},
      {"https://127.0.0.1/", true},
      {"https://[::1]:8443/", true},
      {"https://example.com/a%20b%0Ac", true},
      // Shell syntax is harmless because no shell ever sees the address.
      {"https://example.com/?q=$(id)&x=`id`;y|z", true},
      // Other schemes and scheme look-alikes.
      {"", false},
      {"example.com", false},
      {"www.example.com/x", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"JAVASCRIPT://example.com/%0Aalert(1)", false},
      {"data:text/html,<script>alert(1)</script>", false},
      {"mailto:someone@example.com", false},
      {"ftp://example.com/", false},
      {"httpx://example.com", false},
      {"https//example.com", false},
      {"http:/example.com", false},
      {"http:example.com", false},
      {"xhttp://example.com", false},
      // Would be read as options by the program that receives them.
      {"-x", false},
      {"--help", false},
      {"-https://example.com", false},
      // Missing or malformed host.
      {"http://", false},
      {"https://", false},
      {"http:///x", false},
      {"https://?q=1", false},
      {"https://#x", false},
      {"http://:80/", false},
      {"https://[]/", false},
      {"https://[::1/", false},
      {"https://[::1]x/", false},
      {"https://example.com:http/", false},
      {"https://example.com:99999/", false},
      {"https://exa$mple.com/", false},
      {"https://evil.example\\@good.example/", false},
      // A user name can make the real host look like part of the path.
      {"https://good.example@evil.example/", false},
      {"http://@/", false},
      // Whitespace, control and non-ASCII bytes anywhere.
      {" https://example.com", false},
      {"https://example.com ", false},
      {"https://exa mple.com/", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"https://example.com/\t", false},
      {"https://example.com/\r\nX: y", false},
      {"https://example.com/\x1b[31m", false},
      {"https://example.com/\x7f", false},
      {std::string("https://example.com/\0.evil", 25), false},
      {"https://ex\xc3\xa4mple.com/", false},
      {"https://example.com/\xe2\x80\xaetxt.exe", false},  // right-to-left override
      {"https://example.com/\xc2\xa0", false},             // no-break space
      // Length bound.
      {"https://example.com/" + std::string(2047 - 20, 'a'), true},
      {"https://example.com/" + std::string(2048 - 20, 'a'), false},
  };
}

// Makes an address printable in a failure message: bytes outside 0x20 to 0x7E become hex, so a
// newline shows as \xa, and text past 80 bytes is replaced by the total size.
std::string Describe(const std::string& url) {
  std::ostringstream out;
  for (const char c : url.substr(0, 80)) {
    // Where char is signed, a byte such as 0xC3 is negative and would print as ffffffc3 without
    // this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F) {
      // Hex mode stays on in a stream until changed, so it is set back to decimal for the byte
      // count printed at the end.
      out << "\\x" << std::hex << static_cast<int>(byte) << std::dec;
    } else {
      out << c;
    }
  }
  if (url.size() > 80) out << "... (" << url.size() << " bytes)";
  return out.str();
}

TEST(IsOpenableUrlTest, AcceptsOnlyWebAddressesWithAHost) {
  for (const UrlCase& c : UrlCases()) {
    EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << Describe(c.url);
  }
}

// With the launch off, OpenURL still checks, logs and records an address but starts no program, so
// a test run opens no browser windows.
DeviceOverrides Headless() {
  DeviceOverrides overrides;
  overrides.launch_browser = false;
  return overrides;
}

std::vector<std::string> LinesStartingWith(const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : log::Recent()) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

TEST(OpenUrlTest, RecordsAcceptedAddressesInOrderAndRefusesTheRest) {
  // One device takes the whole table, so the list also proves that a refused address between two
  // accepted ones leaves no trace.
  SystemDevice device(Headless());
  std::vector<std::string> expected;
  for (const UrlCase& c : UrlCases()) {
    device.OpenURL(c.url);
    if (c.openable) expected.push_back(c.url);
  }
  EXPECT_EQ(device.opened_urls(), expected);
}

TEST(OpenUrlTest, RefusalIsOneWarningLineWithoutRawControlBytes) {
  log::ClearRecent();
  SystemDevice device(Headless());
  // The address holds a newline followed by text shaped like a log line of its own, then an escape
  // sequence, a carriage return and 5000 more characters. Written out raw, it would look like a
  // second, genuine entry.
  device.OpenURL("javascript:x\n[info] opening address https://fake\x1b[2J\r" +
                 std::string(5000, 'z'));

  const std::vector<std::string> lines = log::Recent();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  EXPECT_EQ(line.rfind("[warning] refused to open address", 0), 0u) << line;
  // The cast matters for bytes above 0x7F: as negative chars they would count as control bytes
  // here.
  EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  })) << line;
  EXPECT_NE(line.find("javascript:x"), std::string::npos) << line;
  EXPECT_LT(line.size(), 1000u) << "a huge address must be clipped in the log";
  EXPECT_TRUE(device.opened_urls().empty());
}

TEST(OpenUrlTest, AcceptedAddressIsLoggedAtInfo) {
  log::ClearRecent();
  SystemDevice device(Headless());
  device.OpenURL("https://example.com/help");
  const std::vector<std::string> lines = LinesStartingWith("[info]");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("https://example.com/help"), std::string::npos) << lines[0];
  // An accepted address must leave the information line alone, with no warning beside it.
  EXPECT_TRUE(LinesStartingWith("[warning]").empty());
}

// Points PATH at a private directory for one test so that "xdg-open" resolves to a stand-in.
class FakeBrowserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "device_test_XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and
    // afterwards pattern holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Copied into a string before setenv, which may invalidate the pointer from getenv. The
    // optional stays empty if PATH was not set at all, so TearDown can tell that from an empty
    // PATH.
    if (const char* path = std::getenv("PATH")) saved_path_ = path;
    // The private folder replaces the whole search path and is not put in front of it, so an
    // xdg-open installed on the machine cannot be found.
    setenv("PATH", dir_.c_str(), 1);
  }

  void TearDown() override {
    if (saved_path_) {
      setenv("PATH", saved_path_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The stand-in writes its argument count and arguments, one per line, then renames the file
  // into place so that a reader never sees half of it. Its PATH is ours, hence absolute paths.
  void InstallRecordingXdgOpen() {
    const fs::path script = dir_ / "xdg-open";
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete on disk before it is made executable and run.
    std::ofstream(script)
        << "#!/bin/sh\n"
        << "printf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && /bin/mv \"$0.tmp\" \"$0.args\"\n";
    fs::permissions(script, fs::perms::owner_all);
  }

  // Bounded wait for the child to finish writing; not a timing check.
  std::vector<std::string> WaitForRecordedArguments() {
    const fs::path record = dir_ / "xdg-open.args";
    // Waits at most 1000 times 10 ms, about 10 seconds. If no record appears, the file cannot be
    // opened, the result is empty and the caller's comparison fails.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
  std::optional<std::string> saved_path_;
};

TEST_F(FakeBrowserTest, PassesTheAddressAsOneUnchangedArgument) {
  InstallRecordingXdgOpen();
  // Full of characters a shell would act on: quotes, a pipe, backticks and a command that would
  // create a file named pwned. ${IFS} takes the place of the space in that command, because an
  // address with a real space is refused before any launch.
  const std::string url = "https://example.com/?q=$(touch${IFS}pwned)&a=`id`;b|c'd\"e*";
  SystemDevice device;
  device.OpenURL(url);

  const std::vector<std::string> args = WaitForRecordedArguments();
  // The first line is the argument count. A split address would raise it above 1, and any
  // expansion would change the second line.
  EXPECT_EQ(args, (std::vector<std::string>{"1", url}));
  // A shell would have created the file in its working directory, so both the test's own folder
  // and the private one are checked.
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_FALSE(fs::exists(dir_ / "pwned"));
}

TEST_F(FakeBrowserTest, MissingXdgOpenIsLoggedNotThrown) {
  log::ClearRecent();
  // The script is not installed in this test, so the folder on PATH is empty and the launch has
  // nothing to find.
  SystemDevice device;
  EXPECT_NO_THROW(device.OpenURL("https://example.com/"));
  // The address counts as opened even though the launch failed: the record shows what was
  // accepted, not what a browser displayed.
  EXPECT_EQ(device.opened_urls(), std::vector<std::string>{"https://example.com/"});
  const std::vector<std::string> errors = LinesStartingWith("[error]");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("xdg-open"), std::string::npos) << errors[0];
}

// Values given at construction win over the machine's, and a later setter wins over those.
TEST(SystemDeviceTest, OverridesWinAndCanChangeWhileRunning) {
  DeviceOverrides overrides = Headless();
  overrides.memory_mb = 3;
  overrides.model = "Test Handset";
  overrides.online = false;
  SystemDevice device(overrides);
  EXPECT_EQ(device.SystemMemoryMB(), 3);
  EXPECT_EQ(device.DeviceModel(), "Test Handset");
  EXPECT_FALSE(device.InternetReachable());

  device.SetMemoryMB(12288);
  device.SetModel("Other Model");
  device.SetOnline(true);
  EXPECT_EQ(device.SystemMemoryMB(), 12288);
  EXPECT_EQ(device.DeviceModel(), "Other Model");
  EXPECT_TRUE(device.InternetReachable());
}

// Here the overrides leave memory, model and network unset, so the setters have to take the place
// of values read from the machine.
TEST(SystemDeviceTest, SettersReplaceWhatTheMachineReports) {
  SystemDevice device(Headless());
  device.SetMemoryMB(7);
  device.SetModel("Set Later");
  device.SetOnline(false);
  EXPECT_EQ(device.SystemMemoryMB(), 7);
  EXPECT_EQ(device.DeviceModel(), "Set Later");
  EXPECT_FALSE(device.InternetReachable());
}

// Reads the total from a line such as "MemTotal: 16384000 kB", which gives 16000 MB. Returns -1 if
// the file is missing or has no such line, and the caller then skips its comparison.
long long MemTotalMBFromProc() {
  std::ifstream meminfo("/proc/meminfo");
  for (std::string line; std::getline(meminfo, line);) {
    std::istringstream fields(line);
    std::string key;
    long long kb = 0;
    if (fields >> key >> kb && key == "MemTotal:") return kb / 1024;
  }
  return -1;
}

TEST(SystemDeviceTest, MachineValuesWithoutOverrides) {
  SystemDevice device(Headless());
  const int mb = device.SystemMemoryMB();
  EXPECT_GT(mb, 0);
  // Guards against unit mistakes (bytes, KB) that a "> 0" check would let through.
  if (const long long proc_mb = MemTotalMBFromProc(); proc_mb > 0) {
    // Allows one percent plus 1 MB for rounding, so 16000 MB may be off by 161. A mix-up of units
    // would be off by a factor of 1024.
    EXPECT_NEAR(mb, proc_mb, 1 + proc_mb / 100);
  }

  const std::string model = device.DeviceModel();
  // front and back are undefined on an empty string, so the test has to stop here if there is no
  // model.
  ASSERT_FALSE(model.empty());
  // isspace takes values in the range of unsigned char, and a negative char from a non-ASCII name
  // would be undefined behaviour.
  EXPECT_FALSE(std::isspace(static_cast<unsigned char>(model.front()))) << '"' << model << '"';
  EXPECT_FALSE(std::isspace(static_cast<unsigned char>(model.back()))) << '"' << model << '"';
}

TEST(SystemDeviceTest, FrameRateQuitAndVibrationState) {
  log::ClearRecent();
  SystemDevice device(Headless());
  EXPECT_EQ(device.TargetFrameRate(), -1) << "starts unthrottled";
  EXPECT_FALSE(device.QuitRequested());

  device.SetTargetFrameRate(30);
  device.Vibrate();
  device.Vibrate();
  device.Quit();
  EXPECT_EQ(device.TargetFrameRate(), 30);
  EXPECT_EQ(device.vibrations(), 2);
  EXPECT_TRUE(device.QuitRequested());
  // Setting the rate must be logged once; the vibrations and the quit request after it must not
  // repeat that line.
  EXPECT_EQ(LinesStartingWith("[info] target frame rate: 30").size(), 1u);
}

}  // namespace
}  // namespace engine
