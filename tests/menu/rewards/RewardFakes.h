/*
 * Recording fakes for reward tests: one stands in for the preference store, the other for the menu
 * that shows rewards. Code under test uses them through their base classes, and the test then
 * compares the collected strings with an expected list, which checks content and order at once.
 * The string formats are therefore shared with the tests' expectations, and changing one here
 * breaks those.
 */
#pragma once

#include <fmt/format.h>

#include <string>
#include <vector>

#include "menu/rewards/RewardDisplay.h"
#include "platform/prefs/MemoryPreferenceStore.h"

// A store that keeps a journal of its integer writes as "key=value", in order.
class JournalStore : public engine::PreferenceStore {
 public:
  // Public so that a test can clear it midway and look at the writes that follow.
  std::vector<std::string> writes;

  int GetInt(const std::string& key, int absent) const override {
    return store_.GetInt(key, absent);
  }
  float GetFloat(const std::string& key, float absent) const override {
    return store_.GetFloat(key, absent);
  }
  std::string GetString(const std::string& key, const std::string& absent) const override {
    return store_.GetString(key, absent);
  }
  // Notes the write and then carries it out, so later reads see the new value. Writing an
  // unchanged value is noted too. Floats and strings go into the same journal.
  void SetInt(const std::string& key, int value) override {
    writes.push_back(fmt::format("{}={}", key, value));
    store_.SetInt(key, value);
  }
  void SetFloat(const std::string& key, float value) override {
    writes.push_back(fmt::format("{}={}", key, value));
    store_.SetFloat(key, value);
  }
  void SetString(const std::string& key, const std::string& value) override {
    writes.push_back(key + "=" + value);
    store_.SetString(key, value);
  }
  std::optional<engine::PreferenceValue> Find(const std::string& key) const override {
    return store_.Find(key);
  }
  // Deletions take effect but are not journaled, so an empty `writes` does not prove that no key
  // was removed.
  void DeleteKey(const std::string& key) override { store_.DeleteKey(key); }
  void Flush() override {}

  // Sets a starting state without it showing in the journal.
  void Seed(const std::string& key, int value) { store_.SetInt(key, value); }

 private:
  engine::MemoryPreferenceStore store_;
};

// A display that notes every step it is told, in order.
class JournalDisplay : public RewardDisplay {
 public:
  std::vector<std::string> steps;

  void SetOfferProgress(int slot, const std::string& text) override {
    steps.push_back(fmt::format("slot {} text {}", slot, text));
  }
  void CloseOfferSlot(int slot) override { steps.push_back(fmt::format("close {}", slot)); }
  void UpdateCoinsText() override { steps.push_back("coins label"); }
  // The flag shows as a suffix: count 5 gives "levels video 5 unlocked" when set and "levels video
  // 5" when not.
  void SetLevelVideoCount(int count, bool unlocked) override {
    steps.push_back(fmt::format("levels video {}{}", count, unlocked ? " unlocked" : ""));
  }
  void SetBusVideoCount(int count, bool unlocked) override {
    steps.push_back(fmt::format("buses video {}{}", count, unlocked ? " unlocked" : ""));
  }
  void StartBusTrial() override { steps.push_back("bus trial"); }
  void HideEnoughCoinPanel() override { steps.push_back("hide enough-coin panel"); }
  void SetModeVideo(int mode, int count, bool hide_button) override {
    steps.push_back(fmt::format("mode {} video {}{}", mode, count, hide_button ? " hidden" : ""));
  }
  // A whole number prints without decimals, so 10.0f is noted as "refuel 10".
  void RefuelBus(float fuel) override { steps.push_back(fmt::format("refuel {}", fuel)); }
  void OpenToll() override { steps.push_back("open toll"); }

  // The steps so far that start with `prefix`.
  std::vector<std::string> Only(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const std::string& step : steps) {
      // Searching backwards from position 0 can match at the very start only, which makes this a
      // prefix test. "close 1" would also match "close 10", and an empty prefix matches every
      // step.
      if (step.rfind(prefix, 0) == 0) found.push_back(step);
    }
    return found;
  }
};
