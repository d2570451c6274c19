#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// Carries the store's file from where the program writes it to the platform's lasting storage.
// On the desktop the file is already on disk and there is nothing to carry; the browser's file
// system lives in memory and the page copies it into the browser's IndexedDB
// (BrowserStoreSync.cpp, web/page-storage.js).
class StoreSync {
 public:
  virtual ~StoreSync() = default;
  // A write reached the file: it is made lasting within a second.
  virtual void Committed() = 0;
  // Everything the file holds is made lasting now.
  virtual void Flush() = 0;
  // Why writes that reached the file are not lasting yet (the browser refused them), or nullopt.
  virtual std::optional<std::string> Problem() const = 0;
};

// What the platform's lasting storage says of a store file.
struct StoreStorage {
  // The platform keeps nothing for this run (the browser refused its storage): why.
  std::optional<std::string> refused;
  // Carries the file's writes to lasting storage; null where the file is lasting storage itself.
  std::unique_ptr<StoreSync> sync;
};

StoreStorage StorageForStore(const std::filesystem::path& file);

}  // namespace engine
