#pragma once

#include <filesystem>
#include <mutex>
#include <thread>

#include "ads/sdk/RemoteConfigService.h"

// The remote-config service of this game's offline build: a local JSON object of key to value
// stands for the server. A fetch reads it on a worker thread and answers there.
class LocalRemoteConfig final : public RemoteConfigService {
 public:
  explicit LocalRemoteConfig(std::filesystem::path server_file);
  ~LocalRemoteConfig() override;  // waits for a fetch in flight

  void SetDefaults(std::map<std::string, RemoteDefault> defaults) override;
  void Fetch(double cache_expiration_seconds, std::function<void()> done) override;
  void Activate() override;

  double GetDouble(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  bool GetBool(const std::string& key) const override;

  FetchStatus LastFetchStatus() const override;
  std::string LastFetchError() const override;

 private:
  void ReadServer();
  // The activated value, else the default; nullptr when neither has the key.
  const RemoteDefault* Lookup(const std::string& key) const;

  std::filesystem::path server_file_;
  mutable std::mutex mutex_;
  std::map<std::string, RemoteDefault> defaults_;
  std::map<std::string, RemoteDefault> fetched_;
  std::map<std::string, RemoteDefault> active_;
  FetchStatus status_ = FetchStatus::NoFetchYet;
  std::string error_;
  std::thread worker_;
};
