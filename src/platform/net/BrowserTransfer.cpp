/*
 * Answers a web request on the calling thread, choosing the route by the address's scheme: file
 * goes to ReadLocal, http and https go to the browser, and other schemes are refused. Both routes
 * fill the same WebResponse, with either an error text that names the address or ok and a body
 * within the request's maxBytes. The calling thread's id is recorded in both.
 */
#include <emscripten/fetch.h>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/file/TextFile.h"
#include "platform/net/Transfer.h"
#include "platform/net/WebAddress.h"

// Transfers through the browser's fetch. A worker thread waits for its answer (a synchronous
// fetch, which browsers allow off the page's own thread). file:// addresses name the game's own
// files (the content packed with the page), read as the desktop reads them.
namespace engine {
namespace {

// Returns -1 for a character that is no hexadecimal digit, which LocalPath takes as the sign to
// leave a "%" alone.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///content/promo/feed.xml" -> "/content/promo/feed.xml", %XX undone (a "%" not followed
// by two hexadecimal digits stays as it is).
std::string LocalPath(const std::string& address) {
  const std::string rest = address.substr(address.find("//") + 2);
  const size_t slash = rest.find('/');
  // The slash stays in the path, so a host between "//" and the next slash is dropped; an address
  // without that slash gives an empty path.
  const std::string encoded = slash == std::string::npos ? std::string() : rest.substr(slash);
  std::string path;
  for (size_t i = 0; i < encoded.size(); ++i) {
    // The bound needs both digits inside the string: "%41" has size 3, so 0 + 2 < 3 holds, high is
    // 4, low is 1, and 4 * 16 + 1 = 65 adds "A". A "%4" at the end is copied as it is.
    const int high = encoded[i] == '%' && i + 2 < encoded.size() ? HexDigit(encoded[i + 1]) : -1;
    const int low = high >= 0 ? HexDigit(encoded[i + 2]) : -1;
    if (low >= 0) {
      path += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      path += encoded[i];
    }
  }
  return path;
}

WebResponse ReadLocal(const WebRequest& request) {
  WebResponse response;
  response.fetchedOn = std::this_thread::get_id();
  std::string body;
  if (auto fault = ReadTextFile(LocalPath(request.url), body, request.url)) {
    // A body of exactly maxBytes passes, here as in the fetch below.
    response.error = *fault;
  } else if (body.size() > request.maxBytes) {
    response.error =
        fmt::format("{}: refused, longer than {} bytes", request.url, request.maxBytes);
  } else {
    response.ok = true;
    response.body = std::move(body);
  }
  return response;
}

using FetchHandle = std::unique_ptr<emscripten_fetch_t, decltype(&emscripten_fetch_close)>;

}  // namespace

void PrepareTransfers() {}

WebResponse FetchOnThisThread(const WebRequest& request, const std::atomic<bool>& /*stop*/) {
  const std::string scheme = AddressScheme(request.url);
  if (scheme == "file") return ReadLocal(request);
  WebResponse response;
  response.fetchedOn = std::this_thread::get_id();
  if (scheme != "http" && scheme != "https") {
    response.error = request.url + ": only http, https and file addresses are fetched";
    return response;
  }
  emscripten_fetch_attr_t attributes;
  // Goes before the assignments below, since it resets the whole struct.
  emscripten_fetch_attr_init(&attributes);
  std::snprintf(attributes.requestMethod, sizeof attributes.requestMethod, "%s",
                request.post ? "POST" : "GET");
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS;
  // Whole milliseconds: 1.5 seconds become 1500.
  attributes.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds * 1000.0);
  // Name and value pairs ended by a null. The array stands outside the if below because attributes
  // keeps only a pointer to it, which the fetch still reads.
  const char* headers[] = {"Content-Type", request.contentType.c_str(), nullptr};
  if (request.post) {
    attributes.requestData = request.body.data();
    attributes.requestDataSize = request.body.size();
    if (!request.contentType.empty()) attributes.requestHeaders = headers;
  }
  const FetchHandle fetch(emscripten_fetch(&attributes, request.url.c_str()),
                          emscripten_fetch_close);
  if (!fetch) {
    response.error = request.url + ": the browser could not start the fetch";
    return response;
  }
  response.status = fetch->status;
  // Status 0 means that no HTTP answer came, so it is told apart from a server's refusal before
  // the range check.
  if (fetch->status == 0) {
    response.error = fmt::format("{}: no answer (offline, refused, blocked or over {} s)",
                                 request.url, request.timeoutSeconds);
  } else if (fetch->status < 200 || fetch->status > 299) {
    response.error = fmt::format("{}: the server answered {}", request.url, fetch->status);
  } else if (fetch->numBytes > request.maxBytes) {
    response.error =
        fmt::format("{}: refused, longer than {} bytes", request.url, request.maxBytes);
  } else {
    response.ok = true;
    // Copied out because closing the fetch on return frees its data.
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
  }
  return response;
}

}  // namespace engine
