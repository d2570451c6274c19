#include "ads/web/HttpAnalytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>
#include <system_error>

#include "ads/AdsSettings.h"
#include "platform/file/JsonLimits.h"
#include "platform/file/TextFile.h"
#include "platform/log/Log.h"
#include "platform/net/Transfer.h"

namespace {

std::string RunId() {
  // Wall-clock milliseconds and a random draw: distinct for every run on every install.
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  return fmt::format("{:x}-{:x}", ms, std::random_device{}());
}

std::string Line(const HttpAnalytics::Event& event) {
  return nlohmann::json{{"id", event.id}, {"name", event.name}}.dump();
}

}  // namespace

HttpAnalytics::HttpAnalytics(const AnalyticsSettings& settings, std::filesystem::path queue_file)
    : collector_(settings.collector),
      batch_size_(settings.batchSize),
      timeout_seconds_(settings.timeoutSeconds),
      queue_file_(std::move(queue_file)),
      run_id_(RunId()),
      schedule_(settings.sendSeconds, 0) {
  ReadQueue();
}

HttpAnalytics::~HttpAnalytics() {
  {
    // Set under the lock the sender tests it under before it sleeps: it cannot miss the wake-up
    // and sleep its whole send interval (minutes) while the app waits to close.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (checker_.joinable()) checker_.join();
  if (sender_.joinable()) sender_.join();
}

void HttpAnalytics::ReadQueue() {
  if (queue_file_.empty()) return;
  std::string text;
  if (auto fault = engine::ReadTextFile(queue_file_, text)) {
    std::error_code ignored;
    if (std::filesystem::exists(queue_file_, ignored)) engine::log::Warn("analytics: " + *fault);
    return;
  }
  // A kill mid-append leaves the last line without its end: the next append starts afresh.
  torn_tail_ = !text.empty() && text.back() != '\n';
  int unreadable = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (line.empty()) continue;
    const auto event =
        engine::JsonTooDeep(line) ? nlohmann::json() : nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.contains("id") && event["id"].is_string() && event["id"] != "" &&
        event.contains("name") && event["name"].is_string()) {
      pending_.push_back({event["id"], event["name"]});
    } else {
      ++unreadable;  // a line cut short by a kill mid-write
    }
  }
  if (unreadable > 0) {
    engine::log::Warn(fmt::format("analytics: {}: {} unreadable lines dropped",
                                  queue_file_.string(), unreadable));
  }
}

void HttpAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  if (checker_.joinable()) checker_.join();
  checker_ = std::thread([this, done = std::move(done)] {
    DependencyStatus status = DependencyStatus::Available;
    {
      std::lock_guard lock(mutex_);
      if (!queue_file_.empty() && !queue_.is_open()) {
        std::error_code ignored;
        std::filesystem::create_directories(queue_file_.parent_path(), ignored);
        queue_.open(queue_file_, std::ios::app);
        if (queue_ && torn_tail_) queue_ << '\n' << std::flush;
        torn_tail_ = false;
        if (!queue_) status = DependencyStatus::UnavailablePermission;
      }
      if (status == DependencyStatus::Available && !sender_.joinable()) {
        sender_ = std::thread([this] { SendLoop(); });
      }
    }
    done(status);
  });
}

void HttpAnalytics::LogEvent(const std::string& name) {
  std::lock_guard lock(mutex_);
  Event event{fmt::format("{}-{}", run_id_, next_++), name};
  events_.push_back(name);
  if (queue_.is_open()) queue_ << Line(event) << '\n' << std::flush;
  pending_.push_back(std::move(event));
  if (static_cast<int>(pending_.size()) >= batch_size_) wake_.notify_all();
}

bool HttpAnalytics::SendPending() {
  std::lock_guard sending(send_mutex_);
  nlohmann::json batch = nlohmann::json::array();
  size_t count = 0;
  {
    std::lock_guard lock(mutex_);
    count = std::min(pending_.size(), static_cast<size_t>(batch_size_));
    for (size_t i = 0; i < count; ++i) {
      batch.push_back({{"id", pending_[i].id}, {"name", pending_[i].name}});
    }
  }
  if (count == 0) return true;
  ++tries_;
  engine::WebRequest request(collector_);
  request.post = true;
  request.body = nlohmann::json{{"events", batch}}.dump();
  request.contentType = "application/json";
  request.timeoutSeconds = timeout_seconds_;
  request.maxBytes = 64 * 1024;
  const engine::WebResponse answer = engine::FetchOnThisThread(request, stopping_);
  if (!answer.ok) return false;  // kept for the next try; the collector may be away a while
  std::lock_guard lock(mutex_);
  // Only this sender takes events off, so the batch is still the queue's front.
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(count));
  RewriteQueue();
  return true;
}

void HttpAnalytics::RewriteQueue() {
  if (queue_file_.empty()) return;
  // The rest of the queue is written aside and renamed over: a kill at any point leaves either
  // the old queue or the new one, never a mix.
  const auto aside = std::filesystem::path(queue_file_.string() + ".new");
  {
    std::ofstream out(aside, std::ios::trunc);
    for (const Event& event : pending_) out << Line(event) << '\n';
    if (!out) {
      engine::log::Warn("analytics: cannot rewrite the queue " + aside.string());
      return;
    }
  }
  queue_.close();
  std::error_code error;
  std::filesystem::rename(aside, queue_file_, error);
  if (error) engine::log::Warn("analytics: cannot rewrite the queue: " + error.message());
  queue_.open(queue_file_, std::ios::app);
}

void HttpAnalytics::SendLoop() {
  while (true) {
    {
      std::unique_lock lock(mutex_);
      // Woken early by a full batch, the network coming back or the stop; the schedule says
      // whether that is a reason to send.
      while (!stopping_) {
        const double wait = schedule_.NextTry(BatchFull()) - Now();
        if (wait <= 0) break;
        wake_.wait_for(lock, std::chrono::duration<double>(wait));
      }
      if (stopping_) return;
      if (pending_.empty()) {
        schedule_.Tried(Now(), true);
        continue;
      }
      schedule_.Trying();
    }
    const bool taken = SendPending();
    std::lock_guard lock(mutex_);
    schedule_.Tried(Now(), taken);
  }
}

void HttpAnalytics::NetworkBack() {
  {
    std::lock_guard lock(mutex_);
    schedule_.NetworkBack(Now());
  }
  wake_.notify_all();
}

double HttpAnalytics::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - made_).count();
}

int HttpAnalytics::FailedTriesInARow() const {
  std::lock_guard lock(mutex_);
  return schedule_.failuresInARow();
}

std::vector<HttpAnalytics::Event> HttpAnalytics::Pending() const {
  std::lock_guard lock(mutex_);
  return pending_;
}

std::vector<std::string> HttpAnalytics::Events() const {
  std::lock_guard lock(mutex_);
  return events_;
}
