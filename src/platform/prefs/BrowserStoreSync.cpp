#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/prefs/StoreSync.h"

// The page (web/page-storage.js) keeps one folder of the in-memory file system in the browser's
// IndexedDB: it loads the folder before the game starts and copies it back after writes, when
// the page is hidden and when it closes. Module.busgameStorage is its side of the bargain; the
// node build has none, as its files are the machine's own.
namespace engine {
namespace {

// The page's scripts, kept as written: the formatter would split JavaScript's "!==".
// clang-format off

// 0: the page keeps nothing of `file`; 1: it keeps it; 2: it would, but the browser refused.
EM_JS(int, BrowserStorageState, (const char* file), {
  const storage = Module["busgameStorage"];
  if (!storage || !storage.folder) return 0;
  const path = UTF8ToString(file);
  if (path !== storage.folder && !path.startsWith(storage.folder + "/")) return 0;
  return storage.refused ? 2 : 1;
});

// Why the browser refused, or why the last copy failed; null for none. The caller frees it.
EM_JS(char*, BrowserStorageRefusal, (), {
  const storage = Module["busgameStorage"];
  const why = storage && storage.refused;
  return why ? stringToNewUTF8(why) : 0;
});

EM_JS(char*, BrowserStorageProblem, (), {
  const why = Module["busgameStorage"].problem();
  return why ? stringToNewUTF8(why) : 0;
});

EM_JS(void, BrowserStorageCommitted, (), { Module["busgameStorage"].committed(); });

EM_JS(void, BrowserStorageFlush, (), { Module["busgameStorage"].flush(); });

// clang-format on

std::optional<std::string> Taken(char* text) {
  if (!text) return std::nullopt;
  std::string copy = text;
  std::free(text);
  return copy;
}

class BrowserStoreSync final : public StoreSync {
 public:
  void Committed() override { BrowserStorageCommitted(); }
  void Flush() override { BrowserStorageFlush(); }
  std::optional<std::string> Problem() const override { return Taken(BrowserStorageProblem()); }
};

}  // namespace

StoreStorage StorageForStore(const std::filesystem::path& file) {
  StoreStorage storage;
  const int state = BrowserStorageState(file.string().c_str());
  if (state == 2) storage.refused = Taken(BrowserStorageRefusal());
  if (state == 1) storage.sync = std::make_unique<BrowserStoreSync>();
  return storage;
}

}  // namespace engine
