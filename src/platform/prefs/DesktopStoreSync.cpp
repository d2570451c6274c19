#include "platform/prefs/StoreSync.h"

namespace engine {

// The desktop's store file is on disk: SQLite makes its commits lasting itself.
StoreStorage StorageForStore(const std::filesystem::path& /*file*/) { return {}; }

}  // namespace engine
