/*
 * Simulates the consent flow on top of the preference store. The update and the form each wait
 * through the network's timer and then read the next answer; the form saves its result as the
 * status, from which CanRequestAds decides.
 */
#include "ads/offline/OfflineConsent.h"

#include "ads/offline/OfflineAdNetwork.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

OfflineConsent::OfflineConsent(const ConsentSettings& settings, engine::PreferenceStore& prefs,
                               OfflineAdNetwork& timing)
    : settings_(settings), prefs_(prefs), timing_(timing) {}

std::string OfflineConsent::Status() const { return prefs_.GetString(kStatusKey, "unknown"); }

std::string OfflineConsent::NextAnswer() const {
  return prefs_.GetString(kNextAnswerKey, settings_.formAnswer);
}

void OfflineConsent::RequestConsentInfoUpdate(const ConsentRequest& /*request*/, Done done) {
  timing_.After(settings_.updateSeconds, [this, done = std::move(done)] {
    // Read after the wait, so an answer set while the update is pending still counts.
    if (NextAnswer() == "error") {
      done(ConsentError{"consent information could not be updated (offline answer: error)"});
      return;
    }
    done(std::nullopt);
  });
}

void OfflineConsent::LoadAndShowConsentFormIfRequired(Done dismissed) {
  // A stored answer, granted or refused, skips the form, and the callback runs before this call
  // returns.
  if (Status() != "unknown") {
    dismissed(std::nullopt);
    return;
  }
  ++forms_shown_;
  engine::log::Info("ads: consent form shown");
  timing_.After(settings_.formSeconds, [this, dismissed = std::move(dismissed)] {
    // Anything but "refused" is stored as granted, including "error", which only affects the
    // update.
    const std::string answer = NextAnswer() == "refused" ? "refused" : "granted";
    // Saved before the callback, so CanRequestAds already reflects the answer when the callback
    // asks.
    prefs_.SetString(kStatusKey, answer);
    engine::log::Info("ads: consent form answered: " + answer);
    dismissed(std::nullopt);
  });
}

bool OfflineConsent::CanRequestAds() const { return Status() == "granted"; }
