#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

// A remote-config value as defaults are given to the service: floats travel as doubles.
using RemoteDefault = std::variant<double, std::string, bool>;

enum class FetchStatus { NoFetchYet, Success, Failure };

// What the game asks of a remote-configuration service. Reads return the activated value, else
// the default, else 0, "" or false; a value that cannot be read as the asked type throws.
class RemoteConfigService {
 public:
  virtual ~RemoteConfigService() = default;

  virtual void SetDefaults(std::map<std::string, RemoteDefault> defaults) = 0;
  // Fetches from the server unless the last fetch is younger than `cache_expiration_seconds`;
  // `done` runs when the fetch ends, whatever its outcome, and may run on another thread.
  virtual void Fetch(double cache_expiration_seconds, std::function<void()> done) = 0;
  // Makes the last fetched values the ones reads return.
  virtual void Activate() = 0;

  virtual double GetDouble(const std::string& key) const = 0;
  virtual std::string GetString(const std::string& key) const = 0;
  virtual bool GetBool(const std::string& key) const = 0;

  virtual FetchStatus LastFetchStatus() const = 0;
  // Why the last fetch failed, for the log; empty after a success.
  virtual std::string LastFetchError() const = 0;
};
