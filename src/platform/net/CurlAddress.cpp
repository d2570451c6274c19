/*
 * Joins a reference to a base address through one CURLU handle and returns the result as a string,
 * or nothing when any step fails.
 */
#include <curl/curl.h>

#include <memory>

#include "platform/net/WebAddress.h"

// Addresses read by libcurl's URL parser, as the desktop's transfers read them.
namespace engine {

std::optional<std::string> ResolveAddress(const std::string& base, const std::string& reference) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
  if (!url) return std::nullopt;
  if (curl_url_set(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return std::nullopt;
  // Setting a URL on a handle that already holds one resolves it against that one, so the base
  // must go in first: "a/b.xml" with "c.png" gives "a/c.png".
  if (curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  char* joined = nullptr;
  if (curl_url_get(url.get(), CURLUPART_URL, &joined, 0) != CURLUE_OK) return std::nullopt;
  std::string result = joined;
  // The string belongs to libcurl's allocator, so it is copied first and then released with
  // curl_free.
  curl_free(joined);
  return result;
}

}  // namespace engine
