#pragma once

#include <string>

#include "ads/AdsSettings.h"
#include "ads/sdk/ConsentSdk.h"

namespace engine {
class PreferenceStore;
}
class OfflineAdNetwork;

// The consent SDK of this game's offline build. The form is needed until the player has answered
// it once; the answer is kept in the preference store, so later starts show no form. What the
// player will answer (or whether the update fails) is the "next answer": the console sets it,
// the settings give its default.
class OfflineConsent final : public ConsentSdk {
 public:
  // Store keys, the SDK's own (not the game's).
  static constexpr const char* kStatusKey = "ConsentStatus";          // "granted" or "refused"
  static constexpr const char* kNextAnswerKey = "ConsentNextAnswer";  // granted|refused|error

  OfflineConsent(const ConsentSettings& settings, engine::PreferenceStore& prefs,
                 OfflineAdNetwork& timing);

  void RequestConsentInfoUpdate(const ConsentRequest& request, Done done) override;
  void LoadAndShowConsentFormIfRequired(Done dismissed) override;
  bool CanRequestAds() const override;

  // "granted", "refused" or "unknown" (never answered).
  std::string Status() const;
  std::string NextAnswer() const;
  int formsShown() const { return forms_shown_; }

 private:
  ConsentSettings settings_;
  engine::PreferenceStore& prefs_;
  OfflineAdNetwork& timing_;
  int forms_shown_ = 0;
};
