#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreSync.h"

namespace engine {

// A store whose file is not lasting storage by itself (the browser's in-memory file system):
// every write that reaches the file is handed on to `sync`, and a copy the platform refuses is a
// saving problem like a write the file refuses, told to the player and tried again.
class SyncedPreferenceStore final : public PreferenceStore {
 public:
  SyncedPreferenceStore(std::unique_ptr<PreferenceStore> store, std::unique_ptr<StoreSync> sync)
      : store_(std::move(store)), sync_(std::move(sync)) {}

  int GetInt(const std::string& key, int absent) const override {
    return store_->GetInt(key, absent);
  }
  float GetFloat(const std::string& key, float absent) const override {
    return store_->GetFloat(key, absent);
  }
  std::string GetString(const std::string& key, const std::string& absent) const override {
    return store_->GetString(key, absent);
  }
  std::optional<PreferenceValue> Find(const std::string& key) const override {
    return store_->Find(key);
  }
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void Flush() override;
  std::optional<std::string> SavingProblem() const override;
  void RetrySaving() override;

 private:
  // The write is handed on only once the file holds it; one the file kept in memory is handed
  // on by the retry that saves it.
  void HandOn();

  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<StoreSync> sync_;
};

}  // namespace engine
