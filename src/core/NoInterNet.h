#pragma once

#include "platform/scene/Component.h"

// The connectivity gate: one per run, kept across scene loads. Shows its panel when a check
// finds the device offline; the panel's retry button hides it again once the device is online,
// and its play-offline button at once: the installed game plays with no network (ads, analytics
// and the promo feed wait for it), told again at the next check.
class NoInterNet : public engine::Component {
 public:
  static NoInterNet* Instances;

  engine::ObjectRef NoInternetPopup;  // the "no internet connection" panel with its retry button

  void Awake() override;
  void OnDestroy() override;

  void checkForInterNet();
  void RetryInternet();
  void PlayOffline();

 private:
  bool Online() const;
};
