#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>

#include "ads/RemoteValueStore.h"

// The remote-config service over HTTP: a fetch GETs a JSON object of key to value from the
// server's address on a worker thread (libcurl, the platform's web client) and answers there,
// within its time limit. Each good answer is kept beside the preference store; that last good
// answer is what reads return from the start of the next run, so offline, or after a bad
// answer, the game keeps the values it was last given.
class HttpRemoteConfig final : public RemoteValueStore {
 public:
  // An empty `cache_file` keeps no answer between runs.
  HttpRemoteConfig(std::string address, double timeout_seconds, std::filesystem::path cache_file);
  ~HttpRemoteConfig() override;  // abandons a fetch in flight

  void Fetch(double cache_expiration_seconds, std::function<void()> done) override;

 private:
  void FetchNow();
  void KeepAnswer(const std::string& text) const;

  std::string address_;
  double timeout_seconds_;
  std::filesystem::path cache_file_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};
