#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/sdk/RemoteConfigService.h"

// Remote-value records: the remote-config key, the value the game holds now (its start value
// until the first copy from the service) and the default given to the service.
struct FloatValues {
  std::string Name;
  float value = 0;
  float defaultValue = 0;
};

struct StringValues {
  std::string Name;
  std::string value;
  std::string defaultValue;
};

struct BoleanValues {
  std::string Name;
  bool value = false;
  bool defaultValue = false;
};

// The three lists of remote values the ad manager keeps.
struct RemoteValueLists {
  std::vector<FloatValues> floats;
  std::vector<StringValues> strings;
  std::vector<BoleanValues> booleans;  // the first is the ads switch

  // Every record's Name to its default, as the service takes them.
  std::map<std::string, RemoteDefault> Defaults() const;
  // Overwrites each value with the service's, floats then strings then booleans, in list
  // order. A record whose value the service cannot give keeps the one it has.
  void CopyFrom(const RemoteConfigService& service);
  // The value under `name` as the console prints it; nullopt when no record has that name.
  std::optional<std::string> Text(const std::string& name) const;
};
