#include <emscripten.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/device/Machine.h"

// The browser's answers: the page's navigator (the process itself only sees the wasm heap and
// no network interfaces), and addresses opened in a new tab.
namespace engine::machine {
namespace {

// The page's scripts, kept as written: the formatter would split JavaScript's "!==".
// clang-format off

// navigator.deviceMemory is in GB, rounded by the browser (0.25 .. 8); 0 where it is unknown.
EM_JS(double, BrowserDeviceMemoryGB, (), {
  return (typeof navigator !== "undefined" && navigator.deviceMemory) ? navigator.deviceMemory : 0;
});

// The user agent, or "" where there is none; the caller frees the copy.
EM_JS(char*, BrowserUserAgent, (), {
  const agent = (typeof navigator !== "undefined" && navigator.userAgent) ? navigator.userAgent : "";
  return stringToNewUTF8(agent);
});

EM_JS(int, BrowserOnline, (), {
  return (typeof navigator === "undefined" || navigator.onLine !== false) ? 1 : 0;
});

EM_JS(void, BrowserOpen, (const char* url), {
  if (typeof window !== "undefined") window.open(UTF8ToString(url), "_blank", "noopener");
});

// navigator.vibrate answers false where the browser will not (no motor, no user gesture yet).
EM_JS(int, BrowserVibrate, (int milliseconds), {
  if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return 0;
  try {
    return navigator.vibrate(milliseconds) ? 1 : 0;
  } catch (error) {
    return 0;
  }
});

// clang-format on

}  // namespace

std::optional<int> MemoryMB() {
  const double gb = BrowserDeviceMemoryGB();
  if (gb <= 0) return std::nullopt;
  return static_cast<int>(gb * 1024.0);
}

std::string Model() {
  char* agent = BrowserUserAgent();
  std::string model = agent ? agent : "";
  std::free(agent);
  return model.empty() ? std::string("Browser") : model;
}

bool NetworkReachable() { return BrowserOnline() != 0; }

void OpenInBrowser(const std::string& url) { BrowserOpen(url.c_str()); }

bool Vibrate(int milliseconds) { return BrowserVibrate(milliseconds) != 0; }

}  // namespace engine::machine
