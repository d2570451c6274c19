#include "ads/RemoteValues.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>

#include "platform/log/Log.h"

std::map<std::string, RemoteDefault> RemoteValueLists::Defaults() const {
  std::map<std::string, RemoteDefault> defaults;
  for (const FloatValues& r : floats) defaults[r.Name] = static_cast<double>(r.defaultValue);
  for (const StringValues& r : strings) defaults[r.Name] = r.defaultValue;
  for (const BoleanValues& r : booleans) defaults[r.Name] = r.defaultValue;
  return defaults;
}

namespace {

// Copies one record's value; a value of the wrong type or out of range is reported with the
// server's file and the key, and the record keeps the value it had: the last good one, or its
// start value.
template <class Record, class Get>
void CopyRecord(Record& record, Get get) {
  try {
    record.value = get();
  } catch (const std::exception& e) {
    engine::log::Warn(fmt::format("{}; keeping the last good value", e.what()));
  }
}

}  // namespace

void RemoteValueLists::CopyFrom(const RemoteConfigService& service) {
  for (FloatValues& r : floats) {
    CopyRecord(r, [&] {
      const double number = service.GetDouble(r.Name);
      // Narrowing a double beyond float's range is undefined; infinity is no gap either.
      if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        throw std::out_of_range(
            fmt::format("remote value \"{}\" is {}, out of range for a number "
                        "of this game",
                        r.Name, number));
      }
      return static_cast<float>(number);
    });
  }
  for (StringValues& r : strings) CopyRecord(r, [&] { return service.GetString(r.Name); });
  for (BoleanValues& r : booleans) CopyRecord(r, [&] { return service.GetBool(r.Name); });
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
