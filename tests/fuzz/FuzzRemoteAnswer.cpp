// A remote-values answer on any text, as the server (or anyone on the path of an http address)
// may send it: refused with the server named, or taken with every value the game reads usable
// and the kept answer read back the same; never a crash, a hang or a report.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <variant>

#include "ads/RemoteValueStore.h"

namespace {

constexpr const char* kServer = "https://remote.example.com/values";

// The store every remote-config service shares, answered by hand.
class AnsweredStore final : public RemoteValueStore {
 public:
  AnsweredStore() : RemoteValueStore(kServer) {
    SetDefaults({{"AdsSwitch", true},
                 {"InterstitialGapSeconds", 30.0},
                 {"PromoFeedVersion", std::string("1")}});
  }
  void Fetch(double, std::function<void()> done) override { done(); }
  using RemoteValueStore::KeptValues;
  using RemoteValueStore::Succeeded;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = ParseRemoteValues(text, kServer);
  if (const auto* error = std::get_if<std::string>(&parsed)) {
    if (error->rfind(kServer, 0) != 0) std::abort();
    return 0;
  }
  AnsweredStore store;
  if (!store.Succeeded(std::get<0>(std::move(parsed)))) {
    if (store.LastFetchStatus() != FetchStatus::Failure) std::abort();
    return 0;
  }
  store.Activate();
  // What the game reads is of its type, whatever was sent.
  (void)store.GetBool("AdsSwitch");
  const double gap = store.GetDouble("InterstitialGapSeconds");
  if (!(std::fabs(gap) <= std::numeric_limits<float>::max())) std::abort();
  (void)store.GetString("PromoFeedVersion");
  // The kept answer reads back as what was kept.
  const auto kept = store.KeptValues();
  auto again = ParseRemoteValues(RemoteValuesJson(kept), kServer);
  if (!std::holds_alternative<std::map<std::string, RemoteDefault>>(again)) std::abort();
  if (std::get<0>(again).size() != kept.size()) std::abort();
  return 0;
}
