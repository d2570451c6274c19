#pragma once

#include <filesystem>
#include <thread>

#include "ads/RemoteValueStore.h"

// The remote-config service of this game's offline build: a local JSON object of key to value
// stands for the server. A fetch reads it on a worker thread and answers there.
class LocalRemoteConfig final : public RemoteValueStore {
 public:
  explicit LocalRemoteConfig(std::filesystem::path server_file);
  ~LocalRemoteConfig() override;  // waits for a fetch in flight

  void Fetch(double cache_expiration_seconds, std::function<void()> done) override;

 private:
  void ReadServer();

  std::filesystem::path server_file_;
  std::thread worker_;
};
