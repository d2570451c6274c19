#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace engine {

class UiImage;

// A progress bar: shows `progress` as the fill of its fill image. Animations and scene flows
// set the progress; the bar only draws it.
class LoadingBar : public Component {
 public:
  Ref<UiImage> fill;
  float progress = 0.0f;  // 0..1

  void SetProgress(float value);
  void LateUpdate() override;
};

}  // namespace engine
