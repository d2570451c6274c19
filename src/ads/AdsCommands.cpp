/*
 * Runs the console's ad commands against the live ad manager and turns each outcome into a console
 * reply. RegisterAdsCommands hooks up three commands. The ads command is split into a first word
 * and a rest. Its fill, state, finish and close branches go through FindRunning, which yields
 * either a usable offline network or a ready-made error. Consent works on the preferences alone,
 * while remote and events read the manager directly, so these also answer when the offline network
 * is absent.
 */
#include "ads/AdsCommands.h"

#include <fmt/format.h>

#include "ads/AdOverlay.h"
#include "ads/AdsManager.h"
#include "ads/offline/LocalAnalytics.h"
#include "ads/offline/OfflineAdNetwork.h"
#include "ads/offline/OfflineConsent.h"
#include "ads/web/HttpAnalytics.h"
#include "platform/console/Console.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using Reply = engine::ConsoleReply;

// The running manager with its offline network, or the reason there is none.
struct Running {
  AdsManager* manager = nullptr;
  OfflineAdNetwork* network = nullptr;
  // While this is empty, both pointers above are set; callers must test it before using either.
  std::optional<Reply> error;
};

// The checks run from the broadest cause to the narrowest, so the reply names the first thing that
// is missing. A null network fails the cast just as one of another type does.
Running FindRunning() {
  Running running;
  running.manager = AdsManager::Instance;
  if (!running.manager) {
    running.error = Reply::Error("no ad manager is running (the device failed the gate?)");
  } else if (!running.manager->settingsFault.empty()) {
    running.error = Reply::Error("ads are off: " + running.manager->settingsFault);
  } else if (!(running.network = dynamic_cast<OfflineAdNetwork*>(running.manager->network()))) {
    running.error = Reply::Error("the ad network is not the offline one");
  }
  return running;
}

Reply Fill(const std::string& value) {
  // The word is checked before the manager, so a mistyped value is reported even when no ads are
  // running.
  if (value != "on" && value != "off") return Reply::Error("ads fill: expected on or off");
  Running running = FindRunning();
  if (running.error) return *running.error;
  running.network->SetFill(value == "on");
  return Reply::Ok();
}

Reply State() {
  Running running = FindRunning();
  if (running.error) return *running.error;
  Reply reply = Reply::Ok(running.network->OnScreen());
  reply.lines = running.manager->DescribeFormats();
  for (const std::string& line : running.network->DescribeBanners()) reply.lines.push_back(line);
  return reply;
}

// Finishing works at any moment of the ad, but closing obeys the overlay's delay, as a player's
// tap on the close button would.
Reply EndAd(bool watched) {
  Running running = FindRunning();
  if (running.error) return *running.error;
  AdOverlay* overlay = running.network->overlay();
  if (!overlay || !overlay->IsShowing()) return Reply::Error("no ad is on screen");
  if (watched) {
    overlay->Finish();
  } else if (overlay->CloseAvailable()) {
    overlay->Close();
  } else {
    return Reply::Error("the close button of the " + overlay->showing + " is not shown yet");
  }
  return Reply::Ok();
}

// Without an answer this reads the stored status. With one it writes a different key, so the
// status reported here is not changed by the command itself.
Reply Consent(engine::PreferenceStore& prefs, const std::string& answer) {
  if (answer.empty()) return Reply::Ok(prefs.GetString(OfflineConsent::kStatusKey, "unknown"));
  if (answer != "granted" && answer != "refused" && answer != "error") {
    return Reply::Error("ads consent: expected granted, refused or error");
  }
  prefs.SetString(OfflineConsent::kNextAnswerKey, answer);
  return Reply::Ok();
}

Reply Ads(engine::PreferenceStore& prefs, const std::string& args) {
  auto [what, rest] = engine::SplitWord(args);
  if (what == "fill") return Fill(rest);
  if (what == "state" && rest.empty()) return State();
  if (what == "finish" && rest.empty()) return EndAd(true);
  if (what == "close" && rest.empty()) return EndAd(false);
  if (what == "consent") return Consent(prefs, rest);
  return Reply::Error(
      "ads: expected fill on|off, state, finish, close or consent granted|refused|error");
}

Reply Remote(const std::string& key) {
  if (key.empty()) return Reply::Error("remote: expected a remote-config key");
  const AdsManager* manager = AdsManager::Instance;
  if (!manager) return Reply::Error("no ad manager is running (the device failed the gate?)");
  if (auto text = manager->remoteValues.Text(key)) return Reply::Ok(*text);
  return Reply::Error("remote: no remote value named \"" + key + "\"");
}

// A dynamic_cast of a null pointer gives null, so a missing service falls through both tests to
// the empty list.
std::vector<std::string> LoggedEvents(const AnalyticsService* service) {
  if (const auto* local = dynamic_cast<const LocalAnalytics*>(service)) return local->Events();
  if (const auto* web = dynamic_cast<const HttpAnalytics*>(service)) return web->Events();
  return {};  // no analytics service: no events
}

// No manager means an empty reply, not an error. Names are joined by single spaces: "a" and "b"
// give "a b".
Reply Events() {
  const AdsManager* manager = AdsManager::Instance;
  std::string names;
  for (const std::string& name : LoggedEvents(manager ? manager->analytics() : nullptr)) {
    names += (names.empty() ? "" : " ") + name;
  }
  return Reply::Ok(names);
}

}  // namespace

// The ads command keeps a reference to `prefs`, which must therefore outlive the registered
// command.
void RegisterAdsCommands(engine::Console& console, engine::PreferenceStore& prefs) {
  console.Register("ads",
                   "ads fill on|off | ads state | ads finish | ads close | "
                   "ads consent [granted|refused|error]",
                   [&prefs](const std::string& args) { return Ads(prefs, args); });
  console.Register("remote", "remote KEY", Remote);
  console.Register("events", "events", [](const std::string&) { return Events(); });
}
