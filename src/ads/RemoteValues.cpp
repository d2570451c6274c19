#include "ads/RemoteValues.h"

#include <fmt/format.h>

#include <exception>

std::map<std::string, RemoteDefault> RemoteValueLists::Defaults() const {
  std::map<std::string, RemoteDefault> defaults;
  for (const FloatValues& r : floats) defaults[r.Name] = static_cast<double>(r.defaultValue);
  for (const StringValues& r : strings) defaults[r.Name] = r.defaultValue;
  for (const BoleanValues& r : booleans) defaults[r.Name] = r.defaultValue;
  return defaults;
}

void RemoteValueLists::CopyFrom(const RemoteConfigService& service) {
  try {
    for (FloatValues& r : floats) r.value = static_cast<float>(service.GetDouble(r.Name));
    for (StringValues& r : strings) r.value = service.GetString(r.Name);
    for (BoleanValues& r : booleans) r.value = service.GetBool(r.Name);
  } catch (const std::exception&) {
    // A bad value keeps its record and the ones after it as they were.
  }
}

std::optional<std::string> RemoteValueLists::Text(const std::string& name) const {
  for (const FloatValues& r : floats) {
    if (r.Name == name) return fmt::format("{}", r.value);
  }
  for (const StringValues& r : strings) {
    if (r.Name == name) return r.value;
  }
  for (const BoleanValues& r : booleans) {
    if (r.Name == name) return r.value ? "true" : "false";
  }
  return std::nullopt;
}
