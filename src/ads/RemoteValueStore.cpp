/*
 * Holds remote-config values in three maps under one mutex: defaults, the last accepted fetch, and
 * the active values. A fetched answer is parsed, filtered by Succeeded against the types of the
 * defaults, and merged into the active map by Activate. Getters look in the active map first and
 * then in the defaults, so a fetch changes nothing they return until it is activated. The private
 * helpers Unusable and Lookup take no lock themselves and count on the caller holding it.
 */
#include "ads/RemoteValueStore.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/file/JsonLimits.h"
#include "platform/log/Log.h"

namespace {

// Text of up to 60 bytes is shown whole; longer text keeps its first 57 plus "...", which makes 60
// again.
std::string Describe(const RemoteDefault& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) {
          // An answer's text can be as long as the answer: a message shows its start.
          return v.size() <= 60 ? "\"" + v + "\"" : "\"" + v.substr(0, 57) + "...\"";
        } else if constexpr (std::is_same_v<V, bool>) {
          return v ? "true" : "false";
        } else {
          return fmt::format("{}", v);
        }
      },
      value);
}

}  // namespace

// Gives either the values or an error message. One entry of an unsupported type, such as null or a
// list, refuses the whole text, whereas Succeeded drops unfit values one by one.
std::variant<std::map<std::string, RemoteDefault>, std::string> ParseRemoteValues(
    std::string_view text, const std::string& source) {
  using nlohmann::json;
  std::map<std::string, RemoteDefault> values;
  if (auto deep = engine::JsonTooDeep(text)) return fmt::format("{}: {}", source, *deep);
  try {
    const json root = json::parse(text);
    if (!root.is_object()) return source + ": expected an object of remote-config key to value";
    for (const auto& [key, value] : root.items()) {
      if (value.is_boolean()) {
        values[key] = value.get<bool>();
      } else if (value.is_number()) {
        // Whole numbers become doubles too, so 3 and 3.0 are the same value to the store.
        values[key] = value.get<double>();
      } else if (value.is_string()) {
        values[key] = value.get<std::string>();
      } else {
        return fmt::format("{}: \"{}\": expected a boolean, number or string, got {}", source, key,
                           engine::JsonGlimpse(value));
      }
    }
  } catch (const json::exception& e) {
    return fmt::format("{}: not valid JSON ({})", source, e.what());
  }
  return values;
}

std::string RemoteValuesJson(const std::map<std::string, RemoteDefault>& values) {
  // Starting from an object matters for an empty map: a plain json value would be written as null,
  // which ParseRemoteValues refuses.
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values) {
    std::visit([&root, &name = key](const auto& v) { root[name] = v; }, value);
  }
  return root.dump(1);
}

void RemoteValueStore::SetDefaults(std::map<std::string, RemoteDefault> defaults) {
  std::lock_guard lock(mutex_);
  // Must be set before the loop, as Unusable judges by defaults_. Values that came in before these
  // defaults are checked now, and those that don't fit go.
  defaults_ = std::move(defaults);
  for (auto* values : {&active_, &fetched_}) {
    std::erase_if(*values, [this](const auto& entry) {
      auto problem = Unusable(entry.first, entry.second);
      if (problem) engine::log::Warn(*problem + "; dropped");
      return problem.has_value();
    });
  }
}

void RemoteValueStore::Activate() {
  std::lock_guard lock(mutex_);
  // Merges, so an active key that the fetch lacks keeps its value: active {a: 1, b: 2} with
  // fetched {b: 3} gives {a: 1, b: 3}.
  for (auto& [key, value] : fetched_) active_[key] = value;
}

bool RemoteValueStore::Succeeded(std::map<std::string, RemoteDefault> values,
                                 const std::string& failed_suffix) {
  std::lock_guard lock(mutex_);
  // Taken before the filter, to tell an answer that was empty, which is a success, from one whose
  // values were all dropped, which is a failure.
  const bool any = !values.empty();
  std::string first_problem;
  std::erase_if(values, [&](const auto& entry) {
    auto problem = Unusable(entry.first, entry.second);
    if (!problem) return false;
    if (first_problem.empty()) first_problem = *problem;
    // The dropped key never reaches fetched_, so Activate leaves its active value alone.
    engine::log::Warn(*problem + "; keeping the last good value");
    return true;
  });
  if (any && values.empty()) {
    status_ = FetchStatus::Failure;
    error_ = first_problem + "; no value of the answer can be used" + failed_suffix;
    return false;
  }
  // Replaces the earlier fetch whole, even if that was never activated. The failure branch above
  // leaves it in place.
  fetched_ = std::move(values);
  status_ = FetchStatus::Success;
  error_.clear();
  return true;
}

// Gives what the active map would be after Activate, without changing it: fetched values win over
// active ones.
std::map<std::string, RemoteDefault> RemoteValueStore::KeptValues() const {
  std::lock_guard lock(mutex_);
  std::map<std::string, RemoteDefault> kept = active_;
  for (const auto& [key, value] : fetched_) kept[key] = value;
  return kept;
}

// The type of the default decides. A key without a default passes, having nothing to be compared
// with. For a boolean, the texts "true" and "false" pass as well, matching what GetBool can read.
std::optional<std::string> RemoteValueStore::Unusable(const std::string& key,
                                                      const RemoteDefault& value) const {
  const auto found = defaults_.find(key);
  if (found == defaults_.end()) return std::nullopt;
  if (std::holds_alternative<bool>(found->second)) {
    const std::string* text = std::get_if<std::string>(&value);
    if (std::holds_alternative<bool>(value) || (text && (*text == "true" || *text == "false"))) {
      return std::nullopt;
    }
    return WrongType(key, value, "true or false");
  }
  if (std::holds_alternative<double>(found->second)) {
    const double* number = std::get_if<double>(&value);
    if (!number) return WrongType(key, value, "a number");
    // The game's numbers are floats: a double beyond their range is no gap or interval.
    if (!(std::fabs(*number) <= std::numeric_limits<float>::max())) {
      return fmt::format("{}: remote value \"{}\" is {}, out of range for a number of this game",
                         source_, key, *number);
    }
  }
  return std::nullopt;  // text takes any value, as GetString gives it
}

// Touches only the status and message; fetched and active values stay usable.
void RemoteValueStore::Failed(std::string error) {
  std::lock_guard lock(mutex_);
  status_ = FetchStatus::Failure;
  error_ = std::move(error);
}

// Replaces the active map where Activate merges, and leaves the fetch status alone. The fit with
// the defaults is not checked here but in the next SetDefaults.
void RemoteValueStore::ActivateAtOnce(std::map<std::string, RemoteDefault> values) {
  std::lock_guard lock(mutex_);
  active_ = std::move(values);
}

// The pointer leads into one of the maps, so it may be used only while the caller still holds the
// lock.
const RemoteDefault* RemoteValueStore::Lookup(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return &it->second;
  if (auto it = defaults_.find(key); it != defaults_.end()) return &it->second;
  return nullptr;
}

// An unknown key gives 0, while a known key of another type throws; text such as "5" is not
// converted.
double RemoteValueStore::GetDouble(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const RemoteDefault* value = Lookup(key);
  if (!value) return 0;
  if (const double* number = std::get_if<double>(value)) return *number;
  throw std::invalid_argument(WrongType(key, *value, "a number"));
}

std::string RemoteValueStore::GetString(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const RemoteDefault* value = Lookup(key);
  if (!value) return "";
  if (const std::string* text = std::get_if<std::string>(value)) return *text;
  // No type is an error here: a boolean comes back as "true" or "false" and a number as its
  // printed form.
  return Describe(*value);
}

bool RemoteValueStore::GetBool(const std::string& key) const {
  std::lock_guard lock(mutex_);
  const RemoteDefault* value = Lookup(key);
  if (!value) return false;
  if (const bool* flag = std::get_if<bool>(value)) return *flag;
  // Only these exact spellings count; "True" or "1" falls through to the throw.
  if (const std::string* text = std::get_if<std::string>(value)) {
    if (*text == "true") return true;
    if (*text == "false") return false;
  }
  throw std::invalid_argument(WrongType(key, *value, "true or false"));
}

std::string RemoteValueStore::WrongType(const std::string& key, const RemoteDefault& value,
                                        const char* expected) const {
  return fmt::format("{}: remote value \"{}\" is {}, not {}", source_, key, Describe(value),
                     expected);
}

FetchStatus RemoteValueStore::LastFetchStatus() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string RemoteValueStore::LastFetchError() const {
  std::lock_guard lock(mutex_);
  // Returned as a copy, so a later fetch cannot change the text a caller holds. It is empty after
  // a success.
  return error_;
}
