/*
 * Copies the clamped progress to the fill image, at once in SetProgress and again in LateUpdate
 * for values written directly.
 */
#include "platform/ui/LoadingBar.h"

#include <algorithm>

#include "platform/ui/UiImage.h"

namespace engine {

void LoadingBar::SetProgress(float value) {
  progress = std::clamp(value, 0.0f, 1.0f);
  LateUpdate();
}

void LoadingBar::LateUpdate() {
  if (UiImage* image = Resolve(fill)) image->fillAmount = std::clamp(progress, 0.0f, 1.0f);
}

}  // namespace engine
