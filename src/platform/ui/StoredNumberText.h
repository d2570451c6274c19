#pragma once

#include <optional>
#include <string>

#include "platform/scene/Component.h"

namespace engine {

// Shows the whole number the preference store holds under `key` in the Text of its object, and
// keeps showing it: every change to the stored value, whoever made it, is on screen the next
// frame, so a balance shown never goes stale.
class StoredNumberText : public Component {
 public:
  std::string key;
  int absent = 0;  // shown while the key is not stored

  void LateUpdate() override;

 private:
  std::optional<int> shown_;
};

}  // namespace engine
