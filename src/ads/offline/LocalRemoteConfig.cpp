#include "ads/offline/LocalRemoteConfig.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/file/TextFile.h"

namespace {

std::string Describe(const RemoteDefault& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) {
          return "\"" + v + "\"";
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? "true" : "false";
        } else {
          return fmt::format("{}", v);
        }
      },
      value);
}

}  // namespace

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path server_file)
    : server_file_(std::move(server_file)) {}

LocalRemoteConfig::~LocalRemoteConfig() {
  if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfig::SetDefaults(std::map<std::string, RemoteDefault> defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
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
  using nlohmann::json;
  std::map<std::string, RemoteDefault> values;
  std::string error;
  const std::string file = server_file_.string();
  try {
    std::string text;
    if (auto fault = engine::ReadTextFile(server_file_, text)) throw std::runtime_error(*fault);
    json root = json::parse(text);
    if (!root.is_object()) {
      throw std::runtime_error(file + ": expected an object of remote-config key to value");
    }
    for (const auto& [key, value] : root.items()) {
      if (value.is_boolean()) {
        values[key] = value.get<bool>();
      } else if (value.is_number()) {
        values[key] = value.get<double>();
      } else if (value.is_string()) {
        values[key] = value.get<std::string>();
      } else {
        throw std::runtime_error(fmt::format(
            "{}: \"{}\": expected a boolean, number or string, got {}", file, key, value.dump()));
      }
    }
  } catch (const json::exception& e) {
    error = fmt::format("{}: not valid JSON ({})", file, e.what());
  } catch (const std::exception& e) {
    error = e.what();
  }
  std::lock_guard lock(mutex_);
  error_ = error;
  status_ = error.empty() ? FetchStatus::Success : FetchStatus::Failure;
  if (error.empty()) fetched_ = std::move(values);
}

void LocalRemoteConfig::Activate() {
  std::lock_guard lock(mutex_);
  for (auto& [key, value] : fetched_) active_[key] = value;
}

const RemoteDefault* LocalRemoteConfig::Lookup(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

double LocalRemoteConfig::GetDouble(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const RemoteDefault* value = Lookup(key);
  if (!value) return 0;
  if (const double* number = std::get_if<double>(value)) return *number;
  throw std::invalid_argument(fmt::format("{}: remote value \"{}\" is {}, not a number",
                                          server_file_.string(), key, Describe(*value)));
}

std::string LocalRemoteConfig::GetString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const RemoteDefault* value = Lookup(key);
  if (!value) return "";
  if (const std::string* text = std::get_if<std::string>(value)) return *text;
  return Describe(*value);
}

bool LocalRemoteConfig::GetBool(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const RemoteDefault* value = Lookup(key);
  if (!value) return false;
  if (const bool* flag = std::get_if<bool>(value)) return *flag;
  if (const std::string* text = std::get_if<std::string>(value)) {
    if (*text == "true") return true;
    if (*text == "false") return false;
  }
  throw std::invalid_argument(fmt::format("{}: remote value \"{}\" is {}, not true or false",
                                          server_file_.string(), key, Describe(*value)));
}

FetchStatus LocalRemoteConfig::LastFetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string LocalRemoteConfig::LastFetchError() const {
  std::lock_guard lock(mutex_);
  return error_;
}
