#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace engine {

class Text;

// Types its full text into the Text on the same object, a character at a time, in game time.
// Setting the full text (SetText) starts typing it out anew.
class TypewriterText : public Component {
 public:
  std::string fullText;
  float charactersPerSecond = 30.0f;
  bool playOnEnable = true;

  void OnEnable() override;
  void SetText(const std::string& text);
  // Shows the whole text at once.
  void Skip();
  bool typing() const { return typing_; }

 private:
  Sequence TypeOut();
  Text* target() const;
  uint64_t sequence_ = 0;
  bool typing_ = false;
};

}  // namespace engine
