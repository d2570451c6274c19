#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/RemoteValues.h"
#include "ads/sdk/AdFormat.h"

// How long a full-screen ad of the offline network plays, in whole seconds, and when its close
// button appears.
struct AdPlayback {
  int seconds = 5;
  int closableAfter = 0;
};

struct OfflineNetworkSettings {
  bool fill = true;          // requests get an ad; off answers "no fill"
  double initSeconds = 0.5;  // real seconds from Initialize to its answer
  double loadSeconds = 1.0;  // real seconds from a request to its answer
  int failLoadEvery = 0;     // every Nth load fails with a network error; 0 never
  int failShowEvery = 0;     // every Nth show fails; 0 never
  // A full-screen ad covers the game as on a phone: the app is paused behind it.
  bool pausesApp = true;
  std::array<AdPlayback, kAdFormatCount> playback{};  // by AdFormat; banners unused
};

struct ConsentSettings {
  double updateSeconds = 0.3;
  double formSeconds = 1.0;
  // What the player answers on the form, until the console says otherwise.
  std::string formAnswer = "granted";
};

struct AnalyticsSettings {
  std::string eventLog = "events.log";  // under the game's data folder
  double answerSeconds = 0.2;           // the dependency check's round trip
  // The collector events are sent to over HTTP; empty keeps them in the local event log.
  std::string collector;
  std::string queueFile = "analytics-queue.jsonl";  // under the data folder: events not yet sent
  int batchSize = 20;                               // events a send carries at most
  double sendSeconds = 10;    // between sends, and between retries while the collector is away
  double timeoutSeconds = 5;  // each send
};

struct RemoteSettings {
  std::string server = "ads/remote.json";  // under the content folder, stands for the server
  // With a web server, the fetch's time limit is kept below this so its answer is always in
  // when the manager takes it.
  double fetchSeconds = 0.5;
  // The remote-config server's address (http or https); empty reads `server` instead.
  std::string address;
  std::string cacheFile = "remote-cache.json";  // under the data folder: the last good answer
};

// Everything the ad manager and its offline services read from content/ads.
struct AdsSettings {
  std::array<std::string, kAdFormatCount> unitIds;      // by AdFormat
  std::array<std::string, kAdFormatCount> testUnitIds;  // the network's published sample ids
  std::array<int, kAdFormatCount> positions{};          // banners only
  RemoteValueLists remoteValues;  // at least one boolean: the first is the ads switch
  OfflineNetworkSettings network;
  ConsentSettings consent;
  AnalyticsSettings analytics;
  RemoteSettings remote;
};

// A settings file that cannot be used: the message names the file, the key and what was expected.
class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

AdsSettings LoadAdsSettings(const std::filesystem::path& file);

// Banner positions as settings name them, with the number the ad network takes.
inline constexpr std::array<const char*, 7> kBannerPositionNames = {
    "top", "bottom", "topLeft", "topRight", "bottomLeft", "bottomRight", "center"};
