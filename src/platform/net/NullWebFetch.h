#pragma once

#include <deque>

#include "platform/net/WebFetch.h"

namespace engine {

// The web fetch of headless runs and tests: there is no network. Every request fails with
// "offline" on the next Poll, so callers take their fallback paths exactly as with a dead
// connection.
class NullWebFetch final : public WebFetch {
 public:
  void Fetch(WebRequest request, Done done) override;
  void Poll() override;
  int Pending() const override { return static_cast<int>(waiting_.size()); }

  int requests() const { return requests_; }

 private:
  std::deque<std::pair<WebRequest, Done>> waiting_;
  int requests_ = 0;
};

}  // namespace engine
