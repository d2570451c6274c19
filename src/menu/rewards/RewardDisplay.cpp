/*
 * Passes each display call on to every display in the list, in list order and with unchanged
 * arguments, so grant code can treat none, one or several displays as a single one. With an empty
 * list a call does nothing. Entries are used without a null check, so the list must hold only live
 * displays.
 */
#include "menu/rewards/RewardDisplay.h"

void RewardDisplays::SetOfferProgress(int slot, const std::string& text) {
  for (RewardDisplay* d : displays_) d->SetOfferProgress(slot, text);
}
void RewardDisplays::CloseOfferSlot(int slot) {
  for (RewardDisplay* d : displays_) d->CloseOfferSlot(slot);
}
// Carries no amount; AddCoins and the large pack's grant store the coins before calling it.
void RewardDisplays::UpdateCoinsText() {
  for (RewardDisplay* d : displays_) d->UpdateCoinsText();
}
void RewardDisplays::SetLevelVideoCount(int count, bool unlocked) {
  for (RewardDisplay* d : displays_) d->SetLevelVideoCount(count, unlocked);
}
void RewardDisplays::SetBusVideoCount(int count, bool unlocked) {
  for (RewardDisplay* d : displays_) d->SetBusVideoCount(count, unlocked);
}
void RewardDisplays::StartBusTrial() {
  for (RewardDisplay* d : displays_) d->StartBusTrial();
}
void RewardDisplays::HideEnoughCoinPanel() {
  for (RewardDisplay* d : displays_) d->HideEnoughCoinPanel();
}
void RewardDisplays::SetModeVideo(int mode, int count, bool hide_button) {
  for (RewardDisplay* d : displays_) d->SetModeVideo(mode, count, hide_button);
}
void RewardDisplays::RefuelBus(float fuel) {
  for (RewardDisplay* d : displays_) d->RefuelBus(fuel);
}
void RewardDisplays::OpenToll() {
  for (RewardDisplay* d : displays_) d->OpenToll();
}
