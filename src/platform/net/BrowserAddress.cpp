#include <emscripten.h>

#include <cstdlib>

#include "platform/net/WebAddress.h"

// Addresses read by the browser's own URL parser, as its fetches read them.
namespace engine {
namespace {

// The joined address, or null when either cannot be read; the caller frees the copy.
EM_JS(char*, BrowserResolve, (const char* base, const char* reference), {
  try {
    return stringToNewUTF8(new URL(UTF8ToString(reference), UTF8ToString(base)).href);
  } catch (error) {
    return 0;
  }
});

}  // namespace

std::optional<std::string> ResolveAddress(const std::string& base, const std::string& reference) {
  char* joined = BrowserResolve(base.c_str(), reference.c_str());
  if (!joined) return std::nullopt;
  std::string result = joined;
  std::free(joined);
  return result;
}

}  // namespace engine
