/*
 * Serves remote values from a local JSON file. A fetch starts a worker that reads and parses the
 * file, hands the outcome to the base store through Succeeded or Failed, and then runs the
 * caller's callback.
 */
#include "ads/offline/LocalRemoteConfig.h"

#include "platform/file/TextFile.h"

// The base is initialised before the member, so it copies the path's text before the path is moved
// away.
LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path server_file)
    : RemoteValueStore(server_file.string()), server_file_(std::move(server_file)) {}

LocalRemoteConfig::~LocalRemoteConfig() {
  // The worker uses this object's members, so it must end before they are destroyed.
  if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfig::Fetch(double /*cache_expiration_seconds*/, std::function<void()> done) {
  // The local server has no cache to honour: every fetch reads the file.
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, done = std::move(done)] {
    ReadServer();
    done();
  });
}

void LocalRemoteConfig::ReadServer() {
  const std::string file = server_file_.string();
  std::string text;
  if (auto fault = engine::ReadTextFile(server_file_, text)) {
    Failed(*fault);
    return;
  }
  auto parsed = ParseRemoteValues(text, file);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    Failed(*error);
  } else {
    Succeeded(std::move(std::get<0>(parsed)));
  }
}
