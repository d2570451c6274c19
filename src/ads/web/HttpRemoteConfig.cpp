/*
 * Keeps remote values usable without a network: construction loads the last kept answer, and a
 * fetch replaces it only after the new one parses and is accepted. The constructor runs on the
 * caller's thread, while the download, parsing, cache write and done callback run in that order on
 * one worker thread. A failed fetch goes through Failed and leaves the cache file as it was, yet
 * done is still called.
 */
#include "ads/web/HttpRemoteConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <system_error>

#include "platform/file/TextFile.h"
#include "platform/log/Log.h"
#include "platform/net/Transfer.h"

namespace {

constexpr size_t kMaxAnswerBytes = 256 * 1024;

}  // namespace

// The base is initialised first, so it reads address before the member below moves from it.
HttpRemoteConfig::HttpRemoteConfig(std::string address, double timeout_seconds,
                                   std::filesystem::path cache_file)
    : RemoteValueStore(address),
      address_(std::move(address)),
      timeout_seconds_(timeout_seconds),
      cache_file_(std::move(cache_file)) {
  if (cache_file_.empty()) return;
  std::string text;
  if (auto fault = engine::ReadTextFile(cache_file_, text)) {
    std::error_code ignored;
    if (!std::filesystem::exists(cache_file_, ignored)) return;  // no answer kept yet: a first run
    engine::log::Warn("remote values: the kept answer is unusable, ignored: " + *fault);
    return;
  }
  auto kept = ParseRemoteValues(text, cache_file_.string());
  if (auto* error = std::get_if<std::string>(&kept)) {
    engine::log::Warn("remote values: the kept answer is unusable, ignored: " + *error);
    return;
  }
  ActivateAtOnce(std::move(std::get<0>(kept)));
}

HttpRemoteConfig::~HttpRemoteConfig() {
  // Set before the join: the transfer is handed this flag, and without it the join would wait out
  // the request.
  stopping_ = true;
  if (worker_.joinable()) worker_.join();
}

void HttpRemoteConfig::Fetch(double /*cache_expiration_seconds*/, std::function<void()> done) {
  // Blocks until the earlier fetch and its done callback have returned; assigning over a joinable
  // std::thread would end the program.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, done = std::move(done)] {
    FetchNow();
    done();
  });
}

void HttpRemoteConfig::FetchNow() {
  engine::WebRequest request(address_);
  request.timeoutSeconds = timeout_seconds_;
  request.maxBytes = kMaxAnswerBytes;
  const engine::WebResponse answer = engine::FetchOnThisThread(request, stopping_);
  if (!answer.ok) {
    Failed(answer.error + "; keeping the last good answer");
    return;
  }
  auto parsed = ParseRemoteValues(answer.body, address_);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    Failed(*error + "; keeping the last good answer");
    return;
  }
  if (!Succeeded(std::move(std::get<0>(parsed)), "; keeping the last good answer")) return;
  // What the game will hold, not the answer as sent: a value it could not use never reaches the
  // next run.
  KeepAnswer(RemoteValuesJson(KeptValues()));
}

void HttpRemoteConfig::KeepAnswer(const std::string& text) const {
  if (cache_file_.empty()) return;
  // Written aside and renamed over: a kill mid-write never leaves half an answer.
  std::error_code ignored;
  // A missing directory shows up below as a stream that failed to open.
  std::filesystem::create_directories(cache_file_.parent_path(), ignored);
  const auto aside = std::filesystem::path(cache_file_.string() + ".new");
  {
    // The inner scope closes the stream before the rename.
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      engine::log::Warn(fmt::format("remote values: cannot keep the answer in {}", aside.string()));
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(aside, cache_file_, error);
  if (error) {
    engine::log::Warn(fmt::format("remote values: cannot keep the answer in {}: {}",
                                  cache_file_.string(), error.message()));
  }
}
