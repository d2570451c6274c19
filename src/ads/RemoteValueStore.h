#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "ads/sdk/RemoteConfigService.h"

// Remote values as a JSON object of key to boolean, number or string; or why `text` is not one
// (naming `source`).
std::variant<std::map<std::string, RemoteDefault>, std::string> ParseRemoteValues(
    std::string_view text, const std::string& source);
std::string RemoteValuesJson(const std::map<std::string, RemoteDefault>& values);

// What every remote-config service of this game keeps: defaults, the last fetched values and
// the activated ones, read under one lock (answers come in on worker threads). A service
// fetches its own way and ends each fetch with Succeeded or Failed.
class RemoteValueStore : public RemoteConfigService {
 public:
  // `source` (the server's file or address) names where a value came from in the errors of the
  // Get operations.
  explicit RemoteValueStore(std::string source) : source_(std::move(source)) {}

  // Values held that do not fit their new default's type (a kept answer of an older run) are
  // dropped, with a log line each.
  void SetDefaults(std::map<std::string, RemoteDefault> defaults) override;
  void Activate() override;

  double GetDouble(const std::string& key) const override;
  std::string GetString(const std::string& key) const override;
  bool GetBool(const std::string& key) const override;

  FetchStatus LastFetchStatus() const override;
  std::string LastFetchError() const override;

 protected:
  // An answer came: each value the game can use (of its default's type; a number within a
  // float's range) is fetched, each other one is logged and left out, so that it keeps the last
  // good value. An answer none of whose values can be used is a bad answer: the fetch fails,
  // with `failed_suffix` after the reason. True when the answer was good.
  bool Succeeded(std::map<std::string, RemoteDefault> values,
                 const std::string& failed_suffix = "");
  void Failed(std::string error);
  // The values a good answer leaves active once activated: the last ones, overlaid with it.
  std::map<std::string, RemoteDefault> KeptValues() const;
  // Values read as activated before any fetch (the last good answer of an earlier run).
  void ActivateAtOnce(std::map<std::string, RemoteDefault> values);

 private:
  // The activated value, else the default; nullptr when neither has the key.
  const RemoteDefault* Lookup(const std::string& key) const;

  std::string WrongType(const std::string& key, const RemoteDefault& value,
                        const char* expected) const;
  // Why the game cannot use `value` under `key`, or nullopt; keys without a default are the
  // game's to ignore. mutex_ held.
  std::optional<std::string> Unusable(const std::string& key, const RemoteDefault& value) const;

  const std::string source_;
  mutable std::mutex mutex_;
  std::map<std::string, RemoteDefault> defaults_;
  std::map<std::string, RemoteDefault> fetched_;
  std::map<std::string, RemoteDefault> active_;
  FetchStatus status_ = FetchStatus::NoFetchYet;
  std::string error_;
};
