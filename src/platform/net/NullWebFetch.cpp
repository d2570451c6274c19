#include "platform/net/NullWebFetch.h"

namespace engine {

void NullWebFetch::Fetch(WebRequest request, Done done) {
  ++requests_;
  waiting_.emplace_back(std::move(request), std::move(done));
}

void NullWebFetch::Poll() {
  std::deque<std::pair<WebRequest, Done>> answering;
  answering.swap(waiting_);  // a `done` may fetch again: that waits for the next Poll
  for (auto& [request, done] : answering) {
    WebResponse response;
    response.error = request.url + ": offline (no network in this run)";
    done(std::move(response));
  }
}

}  // namespace engine
