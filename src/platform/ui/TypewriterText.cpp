#include "platform/ui/TypewriterText.h"

#include <algorithm>

#include "platform/time/Clock.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8.h"

namespace engine {

void TypewriterText::OnEnable() {
  if (!playOnEnable) return;
  const Text* text = target();
  SetText(fullText.empty() && text ? text->text : fullText);
}

void TypewriterText::SetText(const std::string& text) {
  fullText = text;
  if (sequence_) StopSequence(sequence_);
  sequence_ = StartSequence(TypeOut());
}

void TypewriterText::Skip() {
  if (sequence_) StopSequence(sequence_);
  sequence_ = 0;
  typing_ = false;
  if (Text* text = target()) text->text = fullText;
}

Text* TypewriterText::target() const { return gameObject().GetComponent<Text>(); }

Sequence TypewriterText::TypeOut() {
  typing_ = true;
  const size_t length = Utf8Length(fullText);
  const double start = time().time();
  const double rate = charactersPerSecond > 0 ? charactersPerSecond : 1e9;
  for (;;) {
    // Counting from the start keeps frame rounding from adding up over a long text, and a
    // rate above the frame rate reveals several characters a frame.
    const double elapsed = time().time() - start + Clock::kEpsilon;
    const size_t shown = std::min(length, static_cast<size_t>(elapsed * rate));
    if (Text* text = target()) text->text = fullText.substr(0, Utf8Prefix(fullText, shown));
    if (shown >= length) break;
    co_await Wait(static_cast<double>(shown + 1) / rate - (time().time() - start));
  }
  typing_ = false;
}

}  // namespace engine
