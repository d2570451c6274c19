#pragma once

#include <functional>
#include <optional>
#include <string>

// What the game asks of a consent SDK: refresh what the user agreed to, show the form when the
// law asks for one, and say whether ads may be requested.

struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
};

struct ConsentError {
  std::string message;
};

class ConsentSdk {
 public:
  virtual ~ConsentSdk() = default;

  using Done = std::function<void(std::optional<ConsentError>)>;
  virtual void RequestConsentInfoUpdate(const ConsentRequest& request, Done done) = 0;
  // `dismissed` runs when the form closes, or at once when no form is needed.
  virtual void LoadAndShowConsentFormIfRequired(Done dismissed) = 0;
  virtual bool CanRequestAds() const = 0;
};
