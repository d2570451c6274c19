#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SyncedPreferenceStore.h"

namespace engine {
namespace {

// Counts what it is asked to carry; refuses (has a problem) while `problem` is set.
struct FakeSync final : StoreSync {
  int committed = 0;
  int flushed = 0;
  std::optional<std::string> problem;
  void Committed() override { ++committed; }
  void Flush() override { ++flushed; }
  std::optional<std::string> Problem() const override { return problem; }
};

// A store whose file refuses writes while `refusing`: it keeps them in memory, as the SQLite
// store does, until a retry finds the file taking them again.
class RefusingStore final : public PreferenceStore {
 public:
  bool refusing = false;
  bool unsaved = false;

  int GetInt(const std::string& key, int absent) const override {
    return values_.GetInt(key, absent);
  }
  float GetFloat(const std::string& key, float absent) const override {
    return values_.GetFloat(key, absent);
  }
  std::string GetString(const std::string& key, const std::string& absent) const override {
    return values_.GetString(key, absent);
  }
  std::optional<PreferenceValue> Find(const std::string& key) const override {
    return values_.Find(key);
  }
  void SetInt(const std::string& key, int value) override { Wrote(), values_.SetInt(key, value); }
  void SetFloat(const std::string& key, float value) override {
    Wrote(), values_.SetFloat(key, value);
  }
  void SetString(const std::string& key, const std::string& value) override {
    Wrote(), values_.SetString(key, value);
  }
  void DeleteKey(const std::string& key) override { Wrote(), values_.DeleteKey(key); }
  void Flush() override {}
  std::optional<std::string> SavingProblem() const override {
    if (!unsaved) return std::nullopt;
    return std::string("the disk refused");
  }
  void RetrySaving() override { unsaved = unsaved && refusing; }

 private:
  void Wrote() { unsaved = unsaved || refusing; }
  MemoryPreferenceStore values_;
};

struct Synced {
  Synced() {
    auto owned_store = std::make_unique<RefusingStore>();
    auto owned_sync = std::make_unique<FakeSync>();
    file = owned_store.get();
    sync = owned_sync.get();
    store = std::make_unique<SyncedPreferenceStore>(std::move(owned_store), std::move(owned_sync));
  }
  RefusingStore* file;
  FakeSync* sync;
  std::unique_ptr<SyncedPreferenceStore> store;
};

TEST(SyncedPreferenceStoreTest, EveryWriteTheFileHoldsIsHandedOn) {
  Synced s;
  s.store->SetInt("Coins", 1200);
  s.store->SetFloat("SFXVolume", 0.5f);
  s.store->SetString("PlayerName", "Ana");
  s.store->DeleteKey("Bus3");
  EXPECT_EQ(s.sync->committed, 4);
  EXPECT_EQ(s.store->GetInt("Coins", 0), 1200);
  EXPECT_EQ(s.store->GetString("PlayerName", ""), "Ana");
  s.store->Flush();
  EXPECT_EQ(s.sync->flushed, 1);
  EXPECT_EQ(s.store->SavingProblem(), std::nullopt);
}

TEST(SyncedPreferenceStoreTest, AWriteTheFileKeptInMemoryIsHandedOnByTheRetryThatSavesIt) {
  Synced s;
  s.file->refusing = true;
  s.store->SetInt("Coins", 50);
  EXPECT_EQ(s.sync->committed, 0);
  EXPECT_EQ(s.store->SavingProblem(), "the disk refused");
  s.store->RetrySaving();  // the file still refuses: nothing to carry
  EXPECT_EQ(s.sync->committed, 0);
  s.file->refusing = false;
  s.store->RetrySaving();
  EXPECT_EQ(s.sync->committed, 1);
  EXPECT_EQ(s.store->SavingProblem(), std::nullopt);
}

TEST(SyncedPreferenceStoreTest, ACopyThePlatformRefusedIsASavingProblemUntilARetryLands) {
  Synced s;
  s.store->SetInt("Coins", 50);
  s.sync->problem = "the browser's storage for this page is full";
  EXPECT_EQ(s.store->SavingProblem(), "the browser's storage for this page is full");
  // While the file itself refuses too, the player hears of the file first.
  s.file->refusing = true;
  s.store->SetInt("Coins", 60);
  EXPECT_EQ(s.store->SavingProblem(), "the disk refused");
  s.file->refusing = false;
  const int before = s.sync->committed;
  s.store->RetrySaving();  // the file takes it, and the copy is asked for again
  EXPECT_EQ(s.sync->committed, before + 1);
  s.sync->problem.reset();
  EXPECT_EQ(s.store->SavingProblem(), std::nullopt);
}

}  // namespace
}  // namespace engine
