// The analytics queue file as a kill, a full disk or anyone with the file may leave it: the
// next run reads what it can, and an event it appends is read back by the run after; never a
// crash, a hang or a report.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "ads/AdsSettings.h"
#include "ads/web/HttpAnalytics.h"

namespace {

const std::filesystem::path& QueueFile() {
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("fuzz_analytics_queue_" + std::to_string(getpid()) + ".jsonl");
  return file;
}

AnalyticsSettings NoCollector() {
  AnalyticsSettings settings;
  settings.collector = "http://127.0.0.1:9/collect";  // the discard port: nothing answers
  settings.batchSize = 1000000;                       // the sender never finds a full batch
  settings.sendSeconds = 3600;
  settings.timeoutSeconds = 0.1;
  return settings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::filesystem::remove(QueueFile());
  std::ofstream(QueueFile(), std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  size_t read = 0;
  {
    HttpAnalytics analytics(NoCollector(), QueueFile());
    for (const HttpAnalytics::Event& event : analytics.Pending()) {
      if (event.id.empty()) std::abort();
    }
    read = analytics.Pending().size();
    std::promise<DependencyStatus> checked;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { checked.set_value(s); });
    if (checked.get_future().get() != DependencyStatus::Available) std::abort();
    analytics.LogEvent("fuzz_event");
  }
  HttpAnalytics next_run(NoCollector(), QueueFile());
  const auto pending = next_run.Pending();
  // Whatever the file held, the appended event is a line of its own at the end.
  if (pending.size() != read + 1 || pending.back().name != "fuzz_event") std::abort();
  std::filesystem::remove(QueueFile());
  return 0;
}
