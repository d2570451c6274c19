/*
 * Turns one JSON settings file into an AdsSettings value, or throws SettingsError at the first
 * fault it meets. LoadAdsSettings reads and parses the text, starts from built-in defaults, then
 * hands the parsed root to one function per group of settings. Those functions share a Reader,
 * whose typed methods overwrite a setting just when its key is present and valid, so an absent key
 * keeps its default. Unknown keys are faults too, which stops a misspelt key from silently leaving
 * a default in force.
 */
#include "ads/AdsSettings.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/file/JsonLimits.h"
#include "platform/file/TextFile.h"

namespace {

using nlohmann::json;

// Walks one settings file, naming the file and the dotted key of every fault.
class Reader {
 public:
  // The file name is kept only to open each message; the Reader holds no JSON, so callers pass the
  // node to every method.
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // Callers rely on this not returning: code after a Fail dereferences pointers and optionals that
  // the failed test has just ruled out. Without `got`, as for a missing key, the message ends
  // after what was expected.
  [[noreturn]] void Fail(const std::string& key, const std::string& expected,
                         const json* got = nullptr) const {
    const std::string found = got ? fmt::format(", got {}", engine::JsonGlimpse(*got)) : "";
    throw SettingsError(fmt::format("{}: \"{}\": expected {}{}", file_, key, expected, found));
  }

  // The object under `key`, checked to hold only `known` keys; nullptr when absent.
  const json* Section(const json& parent, const std::string& path, const std::string& key,
                      std::initializer_list<const char*> known) const {
    // The pointer returned leads into `parent`, so it holds only while the parsed root lives. A
    // key present with the value null is not absent: it fails as a non-object.
    const auto it = parent.find(key);
    if (it == parent.end()) return nullptr;
    const std::string full = Join(path, key);
    if (!it->is_object()) Fail(full, "an object", &*it);
    OnlyKeys(*it, full, known);
    return &*it;
  }

  // Stops at the first unknown key and lists the allowed ones in the message, in the order the
  // caller gave them.
  void OnlyKeys(const json& object, const std::string& path,
                std::initializer_list<const char*> known) const {
    const std::set<std::string> allowed(known.begin(), known.end());
    for (const auto& [key, value] : object.items()) {
      if (!allowed.contains(key)) {
        std::string list;
        for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        Fail(Join(path, key), "one of the keys " + list);
      }
    }
  }

  // A null `section` counts as an absent key here and in the readers below, so callers pass on
  // Section's result untested. `min` itself is accepted.
  void Number(const json* section, const std::string& path, const char* key, double& out,
              double min) const {
    if (!section || !section->contains(key)) return;
    const json& v = section->at(key);
    if (!v.is_number() || v.get<double>() < min) {
      Fail(Join(path, key), fmt::format("a number >= {}", min), &v);
    }
    out = v.get<double>();
  }

  void Whole(const json* section, const std::string& path, const char* key, int& out,
             int min) const {
    if (!section || !section->contains(key)) return;
    const json& v = section->at(key);
    // 5.0 is refused, as JSON stores it as a floating-point number. An unsigned value above the
    // int64_t range changes when read as int64_t: 18446744073709551615 becomes -1. The last
    // comparison therefore looks at the unsigned value itself and holds whatever `min` is.
    if (!v.is_number_integer() || v.get<int64_t>() < min ||
        v.get<int64_t>() > std::numeric_limits<int>::max() ||
        (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{std::numeric_limits<int>::max()})) {
      Fail(Join(path, key), fmt::format("a whole number >= {}", min), &v);
    }
    out = v.get<int>();
  }

  void Flag(const json* section, const std::string& path, const char* key, bool& out) const {
    if (!section || !section->contains(key)) return;
    const json& v = section->at(key);
    if (!v.is_boolean()) Fail(Join(path, key), "true or false", &v);
    out = v.get<bool>();
  }

  // With `allow_empty` false an empty string is a fault, not a way to ask for the default; a
  // caller sets it where empty has a meaning of its own.
  void Text(const json* section, const std::string& path, const char* key, std::string& out,
            bool allow_empty = false) const {
    if (!section || !section->contains(key)) return;
    const json& v = section->at(key);
    if (!v.is_string() || (!allow_empty && v.get<std::string>().empty())) {
      Fail(Join(path, key), "a non-empty string", &v);
    }
    out = v.get<std::string>();
  }

  // A file name under the folder it belongs to: relative, and never climbing out with "..".
  void PathInside(const json* section, const std::string& path, const char* key, std::string& out,
                  const char* folder) const {
    // Starts from the default, so with the key absent it is the default that gets checked. A
    // default must pass by itself, because the failure branch reads the value back out of
    // `section`.
    std::string text = out;
    Text(section, path, key, text);
    const std::filesystem::path name(text);
    bool climbs = false;
    // The test looks at whole path parts and resolves nothing: "logs/../events.log" is refused
    // although it would end up inside, while "a..b" passes.
    for (const std::filesystem::path& part : name) climbs = climbs || part == "..";
    // has_root_name catches a Windows name such as "C:x", which has a drive but is not absolute.
    // An empty filename means the text ends in a separator, as "logs/" does, and so names a
    // folder.
    if (name.is_absolute() || name.has_root_name() || climbs || name.filename().empty()) {
      const json& v = section->at(key);
      Fail(Join(path, key),
           fmt::format("a file name inside the {} (no leading '/', no \"..\")", folder), &v);
    }
    out = text;
  }

  // An empty path stands for the top level: Join("", "network") gives "network", and
  // Join("network", "fill") gives "network.fill".
  static std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

 private:
  std::string file_;
};

// These must match the names AdFormatName returns. ReadUnitIds checks the object against this list
// and then looks up each id by that function's name, so a format missing here could never be given
// its id.
constexpr std::initializer_list<const char*> kFormatKeys = {
    "nonVideoInterstitial", "banner",  "smartBanner", "rectBanner", "appOpen",
    "videoInterstitial",    "rewarded"};

void ReadUnitIds(const Reader& r, const json& root, const char* key,
                 std::array<std::string, kAdFormatCount>& out) {
  const json* ids = r.Section(root, "", key, kFormatKeys);
  // Unlike the optional sections, this one has no usable default, so its absence is a fault.
  if (!ids) r.Fail(key, "an object with a unit id for each of the seven formats");
  for (size_t i = 0; i < kAdFormatCount; ++i) {
    const std::string name(AdFormatName(static_cast<AdFormat>(i)));
    r.Text(ids, key, name.c_str(), out[i]);
    // Text already refuses an empty string, so an id still empty here means that its key was
    // absent.
    if (out[i].empty()) r.Fail(Reader::Join(key, name), "a unit id");
  }
}

// Numbers are indexes into kBannerPositionNames. The defaults are therefore bottom (1) for the
// banner, top (0) for the smart banner and center (6) for the rect banner; a key in the file
// replaces just its own.
void ReadPositions(const Reader& r, const json& root, std::array<int, kAdFormatCount>& out) {
  const json* section =
      r.Section(root, "", "bannerPositions", {"banner", "smartBanner", "rectBanner"});
  out[static_cast<size_t>(AdFormat::Banner)] = 1;
  out[static_cast<size_t>(AdFormat::SmartBanner)] = 0;
  out[static_cast<size_t>(AdFormat::RectBanner)] = 6;
  if (!section) return;
  for (const auto& [key, value] : section->items()) {
    const std::string full = Reader::Join("bannerPositions", key);
    // -1 marks no match, since 0 is a real position. "topRight" gives 3; a value that is not a
    // string matches nothing and fails below, as does a name in another case.
    int number = -1;
    for (size_t i = 0; i < kBannerPositionNames.size(); ++i) {
      if (value.is_string() && value.get<std::string>() == kBannerPositionNames[i]) number = int(i);
    }
    if (number < 0) {
      r.Fail(full, "top, bottom, topLeft, topRight, bottomLeft, bottomRight or center", &value);
    }
    // The optional is dereferenced untested because Section let through just three keys. A key
    // added to that list must also be known to AdFormatFromName.
    out[static_cast<size_t>(*AdFormatFromName(key))] = number;
  }
}

// One reader serves the three lists: `is_type` checks the JSON type of both fields before `get`
// converts them, so the conversion meets no other type. Faults name the record by its index from
// 0, as in "remoteValues.floats.2.value".
template <class Record, class Check, class Get>
std::vector<Record> ReadRecords(const Reader& r, const json& list, const std::string& path,
                                const char* expected, Check is_type, Get get) {
  if (!list.is_array()) r.Fail(path, "a list of {Name, value, defaultValue} records", &list);
  std::vector<Record> records;
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string at = fmt::format("{}.{}", path, i);
    const json& item = list[i];
    if (!item.is_object()) r.Fail(at, "a {Name, value, defaultValue} record", &item);
    r.OnlyKeys(item, at, {"Name", "value", "defaultValue"});
    Record record;
    r.Text(&item, at, "Name", record.Name);
    if (record.Name.empty()) r.Fail(at + ".Name", "the remote-config key");
    for (const char* field : {"value", "defaultValue"}) {
      // `contains` goes first because `at` throws json's own exception on a missing key, which
      // would escape as something other than a SettingsError.
      if (!item.contains(field) || !is_type(item.at(field))) {
        r.Fail(Reader::Join(at, field), expected, item.contains(field) ? &item.at(field) : nullptr);
      }
    }
    record.value = get(item.at("value"));
    record.defaultValue = get(item.at("defaultValue"));
    records.push_back(std::move(record));
  }
  return records;
}

void ReadRemoteValues(const Reader& r, const json& root, AdsSettings& s) {
  const json* section = r.Section(root, "", "remoteValues", {"floats", "strings", "booleans"});
  // The null test must come first, as it guards the call to `contains`. Floats and strings may be
  // left out, but the booleans may not.
  if (!section || !section->contains("booleans")) {
    r.Fail("remoteValues.booleans", "a list whose first record is the ads switch");
  }
  // Whole numbers count as numbers here, so 5 is accepted in the floats list and read as 5.0.
  auto number = [](const json& v) { return v.is_number(); };
  auto text = [](const json& v) { return v.is_string(); };
  auto flag = [](const json& v) { return v.is_boolean(); };
  if (section->contains("floats")) {
    s.remoteValues.floats =
        ReadRecords<FloatValues>(r, section->at("floats"), "remoteValues.floats", "a number",
                                 number, [](const json& v) { return v.get<float>(); });
  }
  if (section->contains("strings")) {
    s.remoteValues.strings =
        ReadRecords<StringValues>(r, section->at("strings"), "remoteValues.strings", "a string",
                                  text, [](const json& v) { return v.get<std::string>(); });
  }
  s.remoteValues.booleans =
      ReadRecords<BoleanValues>(r, section->at("booleans"), "remoteValues.booleans",
                                "true or false", flag, [](const json& v) { return v.get<bool>(); });
  if (s.remoteValues.booleans.empty()) {
    r.Fail("remoteValues.booleans", "at least one record: the first is the ads switch");
  }
  // One set covers all three lists, so a float and a boolean cannot share a name either.
  // RemoteValueStore keeps its defaults in a single map by key, where such a pair would have one
  // slot between them.
  std::set<std::string> names;
  auto unique = [&](const std::string& name) {
    if (!names.insert(name).second) {
      r.Fail("remoteValues", "names unique across the three lists; \"" + name + "\" repeats");
    }
  };
  for (const auto& v : s.remoteValues.floats) unique(v.Name);
  for (const auto& v : s.remoteValues.strings) unique(v.Name);
  for (const auto& v : s.remoteValues.booleans) unique(v.Name);
}

void ReadNetwork(const Reader& r, const json& root, OfflineNetworkSettings& n) {
  const json* section = r.Section(root, "", "network",
                                  {"fill", "initSeconds", "loadSeconds", "failLoadEvery",
                                   "failShowEvery", "pausesApp", "playback"});
  r.Flag(section, "network", "fill", n.fill);
  r.Number(section, "network", "initSeconds", n.initSeconds, 0);
  r.Number(section, "network", "loadSeconds", n.loadSeconds, 0);
  r.Whole(section, "network", "failLoadEvery", n.failLoadEvery, 0);
  r.Whole(section, "network", "failShowEvery", n.failShowEvery, 0);
  r.Flag(section, "network", "pausesApp", n.pausesApp);
  // The readers above accept a null section, but the nested lookup needs a real object to search.
  if (!section) return;
  const json* playback =
      r.Section(*section, "network", "playback",
                {"nonVideoInterstitial", "videoInterstitial", "rewarded", "appOpen"});
  if (!playback) return;
  for (const auto& [key, value] : playback->items()) {
    const std::string path = "network.playback";
    // Looking the entry up again through Section checks that it is an object with known keys,
    // which is why `value` goes unused.
    const json* format = r.Section(*playback, path, key, {"seconds", "closableAfter"});
    AdPlayback& p = n.playback[static_cast<size_t>(*AdFormatFromName(key))];
    // Each field falls back alone: {"rewarded": {"closableAfter": 10}} keeps the default 30
    // seconds and changes only the close time.
    r.Whole(format, Reader::Join(path, key), "seconds", p.seconds, 1);
    r.Whole(format, Reader::Join(path, key), "closableAfter", p.closableAfter, 0);
    (void)value;
  }
}

void ReadServices(const Reader& r, const json& root, AdsSettings& s) {
  const json* consent =
      r.Section(root, "", "consent", {"updateSeconds", "formSeconds", "formAnswer"});
  r.Number(consent, "consent", "updateSeconds", s.consent.updateSeconds, 0);
  r.Number(consent, "consent", "formSeconds", s.consent.formSeconds, 0);
  r.Text(consent, "consent", "formAnswer", s.consent.formAnswer);
  // Tests the resulting setting, not the JSON node, so it also holds for the default. Fail prints
  // a json value, hence the wrapped copy.
  if (s.consent.formAnswer != "granted" && s.consent.formAnswer != "refused") {
    const json got = s.consent.formAnswer;
    r.Fail("consent.formAnswer", "granted or refused", &got);
  }
  const json* analytics = r.Section(root, "", "analytics",
                                    {"eventLog", "answerSeconds", "collector", "queueFile",
                                     "batchSize", "sendSeconds", "timeoutSeconds"});
  r.PathInside(analytics, "analytics", "eventLog", s.analytics.eventLog, "game's data folder");
  r.Number(analytics, "analytics", "answerSeconds", s.analytics.answerSeconds, 0);
  // Empty is allowed because it selects the local event log; `address` below likewise uses empty
  // to select the `server` file.
  r.Text(analytics, "analytics", "collector", s.analytics.collector, true);
  r.PathInside(analytics, "analytics", "queueFile", s.analytics.queueFile, "game's data folder");
  r.Whole(analytics, "analytics", "batchSize", s.analytics.batchSize, 1);
  // The minimum of 0.1 keeps both the send interval and the time limit above zero.
  r.Number(analytics, "analytics", "sendSeconds", s.analytics.sendSeconds, 0.1);
  r.Number(analytics, "analytics", "timeoutSeconds", s.analytics.timeoutSeconds, 0.1);
  const json* remote =
      r.Section(root, "", "remote", {"server", "fetchSeconds", "address", "cacheFile"});
  r.PathInside(remote, "remote", "server", s.remote.server, "content folder");
  r.Number(remote, "remote", "fetchSeconds", s.remote.fetchSeconds, 0);
  r.Text(remote, "remote", "address", s.remote.address, true);
  r.PathInside(remote, "remote", "cacheFile", s.remote.cacheFile, "game's data folder");
}

// Each pair is {seconds, closableAfter}: the interstitial video plays 15 seconds and can be closed
// after 5. Formats not set here, and all other settings, keep the initializers of their structs.
AdsSettings DefaultSettings() {
  AdsSettings s;
  using F = AdFormat;
  auto& p = s.network.playback;
  p[size_t(F::NonVideoInterstitial)] = {5, 0};
  p[size_t(F::VideoInterstitial)] = {15, 5};
  p[size_t(F::Rewarded)] = {30, 0};
  p[size_t(F::AppOpen)] = {5, 0};
  return s;
}

}  // namespace

AdsSettings LoadAdsSettings(const std::filesystem::path& file) {
  const Reader r(file.string());
  std::string text;
  if (auto fault = engine::ReadTextFile(file, text)) throw SettingsError(*fault);
  // Nesting depth is checked on the raw text, before the parser builds a tree from it.
  if (auto deep = engine::JsonTooDeep(text)) {
    throw SettingsError(fmt::format("{}: {}", file.string(), *deep));
  }
  // Declared outside the try block because the section pointers taken below all lead into it.
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {  // a syntax error, or a number too large for a double
    throw SettingsError(fmt::format("{}: not valid JSON ({})", file.string(), e.what()));
  }
  if (!root.is_object()) r.Fail("(top level)", "an object", &root);
  r.OnlyKeys(root, "",
             {"unitIds", "testUnitIds", "bannerPositions", "remoteValues", "network", "consent",
              "analytics", "remote"});
  // Defaults must be in place before the readers run, since these leave absent keys untouched. A
  // throw from any of them discards the whole value, so a caller never gets half-read settings.
  AdsSettings s = DefaultSettings();
  ReadUnitIds(r, root, "unitIds", s.unitIds);
  ReadUnitIds(r, root, "testUnitIds", s.testUnitIds);
  ReadPositions(r, root, s.positions);
  ReadRemoteValues(r, root, s);
  ReadNetwork(r, root, s.network);
  ReadServices(r, root, s);
  return s;
}
