/*
 * Keeps a single connectivity gate alive across scenes and switches its panel on or off. The
 * device is asked afresh at each check or retry, and a panel that does not resolve is skipped.
 */
#include "core/NoInterNet.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

NoInterNet* NoInterNet::Instances = nullptr;

void NoInterNet::Awake() {
  if (Instances && Instances != this) {
    // A later load of the scene that made the gate: the first gate stays the only one.
    world().Destroy(gameObject());
    return;
  }
  Instances = this;
  world().DontDestroyOnLoad(gameObject());
}

void NoInterNet::OnDestroy() {
  // A duplicate destroyed by Awake also ends here; the test keeps it from clearing the pointer to
  // the gate that stays.
  if (Instances == this) Instances = nullptr;
}

bool NoInterNet::Online() const { return services().device->InternetReachable(); }

void NoInterNet::checkForInterNet() {
  if (Online()) return;
  engine::log::Info("no internet connection: showing the connectivity panel");
  if (engine::GameObject* popup = Resolve(NoInternetPopup)) popup->SetActive(true);
}

void NoInterNet::RetryInternet() {
  if (!Online()) return;
  if (engine::GameObject* popup = Resolve(NoInternetPopup)) popup->SetActive(false);
}

void NoInterNet::PlayOffline() {
  if (engine::GameObject* popup = Resolve(NoInternetPopup)) popup->SetActive(false);
}
