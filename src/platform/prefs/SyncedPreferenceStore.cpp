/*
 * Passes each write to the wrapped store and then tells the sync about it, unless the store still
 * reports a saving problem.
 */
#include "platform/prefs/SyncedPreferenceStore.h"

namespace engine {

void SyncedPreferenceStore::SetInt(const std::string& key, int value) {
  store_->SetInt(key, value);
  HandOn();
}

void SyncedPreferenceStore::SetFloat(const std::string& key, float value) {
  store_->SetFloat(key, value);
  HandOn();
}

void SyncedPreferenceStore::SetString(const std::string& key, const std::string& value) {
  store_->SetString(key, value);
  HandOn();
}

void SyncedPreferenceStore::DeleteKey(const std::string& key) {
  store_->DeleteKey(key);
  HandOn();
}

// The store goes first, so that what it flushes to the file is there for the sync to carry.
void SyncedPreferenceStore::Flush() {
  store_->Flush();
  sync_->Flush();
}

// A problem in the store hides one in the sync.
std::optional<std::string> SyncedPreferenceStore::SavingProblem() const {
  if (auto problem = store_->SavingProblem()) return problem;
  return sync_->Problem();
}

void SyncedPreferenceStore::RetrySaving() {
  store_->RetrySaving();
  HandOn();
}

void SyncedPreferenceStore::HandOn() {
  if (!store_->SavingProblem()) sync_->Committed();
}

}  // namespace engine
