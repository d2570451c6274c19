#include <arpa/inet.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

#include "platform/device/Machine.h"
#include "platform/log/Log.h"

// The desktop's answers: memory from the OS, the model from the machine's DMI name,
// reachability from the network interfaces, addresses opened with xdg-open without a shell.
namespace engine::machine {
namespace {

constexpr long long kBytesPerMB = 1024LL * 1024LL;
constexpr long long kKBPerMB = 1024LL;
constexpr const char* kDmiProductName = "/sys/devices/virtual/dmi/id/product_name";
constexpr const char* kFallbackModel = "Desktop";

int ClampToInt(long long mb) { return mb > INT_MAX ? INT_MAX : static_cast<int>(mb); }

std::optional<int> MemoryFromSysconf() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || page_size <= 0) return std::nullopt;
  // 64-bit bytes: a 32-bit product would wrap at 4 GB.
  const long long mb = static_cast<long long>(pages) * page_size / kBytesPerMB;
  return mb > 0 ? std::optional<int>(ClampToInt(mb)) : std::nullopt;
}

// The line reads "MemTotal:  16318616 kB"; some other lines carry no unit, so parse per line.
std::optional<int> MemoryFromMeminfo() {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string key;
    long long kb = 0;
    if (fields >> key >> kb && key == "MemTotal:" && kb > 0) return ClampToInt(kb / kKBPerMB);
  }
  return std::nullopt;
}

std::string Trim(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kBlank);
  return std::string(text.substr(first, last - first + 1));
}

std::string ReadModelName(const char* path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) return {};
  return Trim(line);
}

bool IsLinkLocal(const sockaddr* address) {
  if (address->sa_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
    return (ntohl(v4->sin_addr.s_addr) & 0xFFFF0000u) == 0xA9FE0000u;  // 169.254.0.0/16
  }
  const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
  return IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
}

// Link-local addresses appear on any interface that is merely plugged in, so they do not count.
bool IsRoutableInterface(const ifaddrs& entry) {
  if (entry.ifa_addr == nullptr) return false;
  if ((entry.ifa_flags & IFF_UP) == 0 || (entry.ifa_flags & IFF_LOOPBACK) != 0) return false;
  const int family = entry.ifa_addr->sa_family;
  if (family != AF_INET && family != AF_INET6) return false;
  return !IsLinkLocal(entry.ifa_addr);
}

bool HasRoutableInterface() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    log::Warn(fmt::format("cannot list network interfaces: {}", std::strerror(errno)));
    return false;
  }
  bool found = false;
  for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
    found = IsRoutableInterface(*entry);
  }
  freeifaddrs(list);
  return found;
}

// The child inherits ignored signals and the signal mask across exec; a game that ignores
// SIGPIPE or SIGCHLD or blocks signals would otherwise pass that on to the browser.
bool PrepareSpawnAttributes(posix_spawnattr_t& attributes) {
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  sigaddset(&defaults, SIGCHLD);
  sigset_t empty_mask;
  sigemptyset(&empty_mask);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &empty_mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  return true;
}

// Waits on its own thread so the game never blocks and no SIGCHLD handler is needed.
void ReapInBackground(pid_t child) {
  std::thread([child] {
    int status = 0;
    while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
    }
  }).detach();
}

void LaunchBrowser(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  posix_spawnattr_t attributes;
  const bool have_attributes = PrepareSpawnAttributes(attributes);
  pid_t child = 0;
  const int result = posix_spawnp(&child, program.c_str(), nullptr,
                                  have_attributes ? &attributes : nullptr, argv, environ);
  if (have_attributes) posix_spawnattr_destroy(&attributes);
  if (result != 0) {
    log::Error(fmt::format("could not start xdg-open: {}", std::strerror(result)));
    return;
  }
  ReapInBackground(child);
}

}  // namespace

std::optional<int> MemoryMB() {
  if (const std::optional<int> mb = MemoryFromSysconf()) return mb;
  return MemoryFromMeminfo();
}

std::string Model() {
  std::string model = ReadModelName(kDmiProductName);
  return model.empty() ? std::string(kFallbackModel) : model;
}

bool NetworkReachable() { return HasRoutableInterface(); }

void OpenInBrowser(const std::string& url) { LaunchBrowser(url); }

// A desktop has no motor of its own; game controllers rumble through SDL.
bool Vibrate(int /*milliseconds*/) { return false; }

}  // namespace engine::machine
