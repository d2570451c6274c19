#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/prefs/PreferenceStore.h"

namespace engine {

// Keeps values in memory only: for unit tests and as the fallback when no file can be opened.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;
  // The fallback for a store file that could not be opened: `not_saved` says why, as the
  // saving problem of the whole run.
  explicit MemoryPreferenceStore(std::string not_saved) : not_saved_(std::move(not_saved)) {}

  int GetInt(const std::string& key, int absent) const override;
  float GetFloat(const std::string& key, float absent) const override;
  std::string GetString(const std::string& key, const std::string& absent) const override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  std::optional<PreferenceValue> Find(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void Flush() override {}
  std::optional<std::string> SavingProblem() const override {
    if (not_saved_.empty()) return std::nullopt;
    return not_saved_;
  }

 private:
  std::map<std::string, PreferenceValue, std::less<>> values_;
  std::string not_saved_;
};

}  // namespace engine
