/*
 * Runs one web request to its end on the calling thread through a curl easy handle.
 * FetchOnThisThread sets the handle up, and while curl_easy_perform blocks, curl calls back into
 * Write, which gathers the body, and Progress, which reads the stop flag. Both reach the call's
 * own TransferState through the user pointer, so concurrent fetches do not share one. Afterwards
 * the curl code and the HTTP status decide between the body and an error text.
 */
#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>

#include "platform/net/Transfer.h"

namespace engine {
namespace {

struct TransferState {
  const WebRequest& request;
  const std::atomic<bool>& stop;
  std::string body;
  bool too_big = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<TransferState*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so the body never grows past the limit: with maxBytes 1000 and 900
  // held, a chunk of 100 fits and one of 101 is refused.
  if (transfer->body.size() + bytes > transfer->request.maxBytes) {
    transfer->too_big = true;
    return 0;  // curl ends the transfer with a write error
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A non-zero return makes curl abort the transfer, so a raised flag can end a fetch before its
  // time limit.
  return static_cast<TransferState*>(user)->stop.load() ? 1 : 0;
}

}  // namespace

void PrepareTransfers() {
  // curl_global_init is not thread-safe: the first fetch service does it for the whole run.
  static const bool initialised = [] {
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  }();
  (void)initialised;
}

namespace {

std::string Describe(const WebRequest& request, CURLcode code, const TransferState& transfer,
                     const char* detail) {
  // Tested first: a refusal in Write arrives here as a plain write error, which would hide the
  // reason.
  if (transfer.too_big) {
    return fmt::format("{}: refused, longer than {} bytes", request.url, request.maxBytes);
  }
  if (code == CURLE_OPERATION_TIMEDOUT) {
    return fmt::format("{}: no answer within {} s", request.url, request.timeoutSeconds);
  }
  if (code == CURLE_FILESIZE_EXCEEDED) {
    return fmt::format("{}: refused, longer than {} bytes", request.url, request.maxBytes);
  }
  // The first byte of the buffer is still zero when curl wrote no details, hence the general text
  // for the code.
  return fmt::format("{}: {}", request.url, detail[0] ? detail : curl_easy_strerror(code));
}

}  // namespace

WebResponse FetchOnThisThread(const WebRequest& request, const std::atomic<bool>& stop) {
  PrepareTransfers();
  WebResponse response;
  response.fetchedOn = std::this_thread::get_id();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    response.error = request.url + ": the HTTP client could not start";
    return response;
  }
  TransferState transfer{request, stop, {}, false};
  char detail[CURL_ERROR_SIZE] = {};
  CURL* handle = curl.get();
  const auto timeout_ms = static_cast<long>(request.timeoutSeconds * 1000.0);
  curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeout_ms);
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
  // Acts on a size known ahead; Write catches answers that come without one.
  curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  // Without this curl would not call Progress at all.
  curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, "busgame");
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, curl_slist_free_all);
  if (request.post) {
    curl_easy_setopt(handle, CURLOPT_POST, 1L);
    // curl keeps the pointer without copying, so request.body must stay unchanged until
    // curl_easy_perform returns. The explicit size lets it contain zero bytes.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.body.size()));
    if (!request.contentType.empty()) {
      headers.reset(curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str()));
      curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    }
  }
  const CURLcode code = curl_easy_perform(handle);
  // Stays 0 for a file address, which is why 0 passes the range test below.
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
  if (code != CURLE_OK) {
    response.error = Describe(request, code, transfer, detail);
  } else if (response.status != 0 && (response.status < 200 || response.status > 299)) {
    response.error = fmt::format("{}: the server answered {}", request.url, response.status);
  } else {
    response.ok = true;
    response.body = std::move(transfer.body);
  }
  return response;
}

}  // namespace engine
