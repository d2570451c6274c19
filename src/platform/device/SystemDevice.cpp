#include "platform/device/SystemDevice.h"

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
#include <utility>

#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr long long kBytesPerMB = 1024LL * 1024LL;
constexpr long long kKBPerMB = 1024LL;
// Reported when the OS will not say: small enough that quality presets stay on the safe side.
constexpr int kUnknownMemoryMB = 1024;
constexpr const char* kDmiProductName = "/sys/devices/virtual/dmi/id/product_name";
constexpr const char* kFallbackModel = "Desktop";
// Addresses this long are not links the game ships; the bound also keeps argv and logs small.
constexpr std::size_t kMaxUrlLength = 2048;
// Logged addresses are clipped to this many bytes of the original.
constexpr std::size_t kMaxLoggedUrlBytes = 160;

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

// Makes an address safe to put on one log line: no terminal escapes, no forged extra lines.
std::string Printable(std::string_view text) {
  const bool clipped = text.size() > kMaxLoggedUrlBytes;
  if (clipped) text = text.substr(0, kMaxLoggedUrlBytes);
  std::string out;
  out.reserve(text.size() + 8);
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '\\') {
      out += fmt::format("\\x{:02x}", byte);
    } else {
      out += c;
    }
  }
  if (clipped) out += "...";
  return out;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char c = text[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != prefix[i]) return false;
  }
  return true;
}

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// An empty port ("host:") is allowed, as in RFC 3986.
bool IsPort(std::string_view port) {
  if (port.size() > 5) return false;
  int value = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= 65535;
}

bool IsHostName(std::string_view host) {
  bool has_alnum = false;
  for (const char c : host) {
    if (IsAsciiAlnum(c)) {
      has_alnum = true;
    } else if (c != '-' && c != '.' && c != '_') {
      return false;
    }
  }
  return has_alnum;
}

bool IsIpv6Literal(std::string_view inside_brackets) {
  if (inside_brackets.empty()) return false;
  for (const char c : inside_brackets) {
    if (!IsHexDigit(c) && c != ':' && c != '.') return false;
  }
  return true;
}

// `authority` is what sits between "//" and the path: host, then an optional ":port".
std::optional<std::string_view> AuthorityProblem(std::string_view authority) {
  if (authority.empty()) return "no host";
  // Userinfo lets "https://trusted.example@other.example" pose as the first name.
  if (authority.find('@') != std::string_view::npos) return "user name in address";
  std::string_view host = authority;
  std::string_view port;
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return "unclosed IPv6 host";
    host = authority.substr(1, close - 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return "text after IPv6 host";
    if (!rest.empty()) port = rest.substr(1);
    if (!IsIpv6Literal(host)) return "bad IPv6 host";
  } else {
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
    }
    if (host.empty()) return "no host";
    if (!IsHostName(host)) return "bad host name";
  }
  if (!IsPort(port)) return "bad port";
  return std::nullopt;
}

// Why `url` must not be opened, or nothing when it may be.
std::optional<std::string_view> UrlProblem(std::string_view url) {
  if (url.size() >= kMaxUrlLength) return "too long";
  // Non-ASCII is refused too: it may hide Unicode spaces or direction overrides, and addresses
  // the game ships are percent-encoded anyway. A NUL would silently cut the argv string short.
  for (const char c : url) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte >= 0x7F) return "space, control or non-ASCII character";
  }
  std::size_t scheme_end = 0;
  if (StartsWithNoCase(url, "http://")) {
    scheme_end = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    scheme_end = 8;
  } else {
    return "not an http or https address";
  }
  const std::string_view rest = url.substr(scheme_end);
  return AuthorityProblem(rest.substr(0, rest.find_first_of("/?#")));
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

SystemDevice::SystemDevice(DeviceOverrides overrides) : overrides_(std::move(overrides)) {}

int SystemDevice::SystemMemoryMB() const {
  if (overrides_.memory_mb) return *overrides_.memory_mb;
  if (const std::optional<int> mb = MemoryFromSysconf()) return *mb;
  if (const std::optional<int> mb = MemoryFromMeminfo()) return *mb;
  log::Warn(fmt::format("cannot read system memory; assuming {} MB", kUnknownMemoryMB));
  return kUnknownMemoryMB;
}

std::string SystemDevice::DeviceModel() const {
  if (overrides_.model) return *overrides_.model;
  std::string model = ReadModelName(kDmiProductName);
  return model.empty() ? std::string(kFallbackModel) : model;
}

bool SystemDevice::InternetReachable() const {
  if (overrides_.online) return *overrides_.online;
  return HasRoutableInterface();
}

void SystemDevice::SetTargetFrameRate(int fps) {
  target_frame_rate_ = fps;
  log::Info(fmt::format("target frame rate: {}", fps));
}

void SystemDevice::Quit() {
  quit_requested_ = true;
  log::Info("quit requested");
}

void SystemDevice::Vibrate() {
  ++vibrations_;
  log::Debug(fmt::format("vibrate (#{})", vibrations_));
}

void SystemDevice::OpenURL(const std::string& url) {
  if (const std::optional<std::string_view> problem = UrlProblem(url)) {
    log::Warn(fmt::format("refused to open address \"{}\": {}", Printable(url), *problem));
    return;
  }
  opened_urls_.push_back(url);
  if (!overrides_.launch_browser) {
    log::Info(fmt::format("would open address {} (browser launch disabled)", Printable(url)));
    return;
  }
  log::Info(fmt::format("opening address {}", Printable(url)));
  LaunchBrowser(url);
}

bool IsOpenableUrl(const std::string& url) { return !UrlProblem(url).has_value(); }

}  // namespace engine
