#pragma once

#include <string>
#include <vector>

// What a scene shows of a reward. The dispatch makes its preference-store writes itself and then
// tells every display present in the scene what changed; a scene without the panels a grant
// touches has no display for them, and those steps are skipped. Each step defaults to nothing.
class RewardDisplay {
 public:
  virtual ~RewardDisplay() = default;

  // Offer menu: slot 0..4's progress text ("3/15", and "0 / 8" when the large pack restarts).
  virtual void SetOfferProgress(int /*slot*/, const std::string& /*text*/) {}
  // Hide the slot's video badge and progress text, make its button non-interactable.
  virtual void CloseOfferSlot(int /*slot*/) {}
  // Rewrite the menu coin label from "Coins".
  virtual void UpdateCoinsText() {}
  // All-levels video: the new count; `unlocked` hides its button and shows the unlock panel.
  virtual void SetLevelVideoCount(int /*count*/, bool /*unlocked*/) {}
  // All-buses video: as above, and at the unlock the garage swaps buy for next.
  virtual void SetBusVideoCount(int /*count*/, bool /*unlocked*/) {}
  // Garage: lend the bus on show for one trial.
  virtual void StartBusTrial() {}
  // Garage: the not-enough-coins panel goes away if it is showing.
  virtual void HideEnoughCoinPanel() {}
  // Modes menu: mode 0..3's video count, and whether its video button goes away.
  virtual void SetModeVideo(int /*mode*/, int /*count*/, bool /*hide_button*/) {}
  // Offroad scene: refuel the spawned bus to `fuel` and let it drive on.
  virtual void RefuelBus(float /*fuel*/) {}
  // Offroad scene: open the toll plaza and let the bus drive on.
  virtual void OpenToll() {}
};

// Passes each step on to every display it was given, in order.
class RewardDisplays : public RewardDisplay {
 public:
  explicit RewardDisplays(std::vector<RewardDisplay*> displays) : displays_(std::move(displays)) {}

  void SetOfferProgress(int slot, const std::string& text) override;
  void CloseOfferSlot(int slot) override;
  void UpdateCoinsText() override;
  void SetLevelVideoCount(int count, bool unlocked) override;
  void SetBusVideoCount(int count, bool unlocked) override;
  void StartBusTrial() override;
  void HideEnoughCoinPanel() override;
  void SetModeVideo(int mode, int count, bool hide_button) override;
  void RefuelBus(float fuel) override;
  void OpenToll() override;

 private:
  std::vector<RewardDisplay*> displays_;
};
