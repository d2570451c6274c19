#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <thread>

namespace engine {

// One fetch of an address: a GET, or a POST when `post` is set.
struct WebRequest {
  WebRequest() = default;
  WebRequest(std::string address) : url(std::move(address)) {}  // NOLINT: a GET of `address`

  std::string url;             // http://, https:// or file://
  double timeoutSeconds = 10;  // the whole transfer, connecting included
  size_t maxBytes = 1 << 20;   // a longer answer is refused, not cut
  bool post = false;
  std::string body;         // sent with a POST
  std::string contentType;  // of `body`
};

struct WebResponse {
  bool ok = false;            // the whole answer came, with a 2xx status (or the file was read)
  long status = 0;            // the HTTP status; 0 for a file or when nothing came
  std::string body;           // the answer when ok
  std::string error;          // why not ok, naming the address
  std::thread::id fetchedOn;  // the thread that did the transfer (never the main thread)
};

// Fetches addresses off the main thread. Answers are handed to the main thread: each `done`
// runs inside a later Poll, in the order the answers came in.
class WebFetch {
 public:
  using Done = std::function<void(WebResponse)>;
  virtual ~WebFetch() = default;

  // Main thread. Returns at once.
  virtual void Fetch(WebRequest request, Done done) = 0;
  // Main thread, once a frame: runs the answers that have come in.
  virtual void Poll() = 0;
  // Requests whose `done` has not run yet.
  virtual int Pending() const = 0;
};

}  // namespace engine
