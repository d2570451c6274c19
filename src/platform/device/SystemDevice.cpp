#include "platform/device/SystemDevice.h"

#include <fmt/format.h>

#include <optional>
#include <string_view>
#include <utility>

#include "platform/device/Machine.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Reported when the system will not say: small enough that quality presets stay on the safe side.
constexpr int kUnknownMemoryMB = 1024;
// Addresses this long are not links the game ships; the bound also keeps argv and logs small.
constexpr std::size_t kMaxUrlLength = 2048;
// Logged addresses are clipped to this many bytes of the original.
constexpr std::size_t kMaxLoggedUrlBytes = 160;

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

}  // namespace

SystemDevice::SystemDevice(DeviceOverrides overrides) : overrides_(std::move(overrides)) {}

int SystemDevice::SystemMemoryMB() const {
  if (overrides_.memory_mb) return *overrides_.memory_mb;
  if (const std::optional<int> mb = machine::MemoryMB()) return *mb;
  log::Warn(fmt::format("cannot read system memory; assuming {} MB", kUnknownMemoryMB));
  return kUnknownMemoryMB;
}

std::string SystemDevice::DeviceModel() const {
  if (overrides_.model) return *overrides_.model;
  return machine::Model();
}

bool SystemDevice::InternetReachable() const {
  if (overrides_.online) return *overrides_.online;
  return machine::NetworkReachable();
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
  machine::OpenInBrowser(url);
}

bool IsOpenableUrl(const std::string& url) { return !UrlProblem(url).has_value(); }

}  // namespace engine
