#include "platform/ui/StoredNumberText.h"

#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace engine {

void StoredNumberText::LateUpdate() {
  const PreferenceStore* prefs = services().prefs;
  auto* label = gameObject().GetComponent<Text>();
  if (!prefs || !label || key.empty()) return;
  const int value = prefs->GetInt(key, absent);
  // Written again when something else wrote over the label too.
  const std::string text = std::to_string(value);
  if (shown_ == value && label->text == text) return;
  shown_ = value;
  label->text = text;
}

}  // namespace engine
