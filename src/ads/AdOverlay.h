#pragma once

#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

// The full-screen panel the offline ad network plays its ads on: a title, a countdown of whole
// seconds and a close button that appears after the ad's closable delay. Times are real seconds,
// so an ad plays out while the game's time scale is 0.
class AdOverlay : public engine::Component {
 public:
  // Authored.
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::CanvasGroup> closeGroup;  // holds the close button

  // Run-time state.
  std::string showing;  // the format on screen, empty when none
  bool ended = false;   // played to its end

  struct Playback {
    std::string format;
    std::string label;
    std::string endText;  // the countdown's place once played out
    int seconds = 5;
    int closableAfter = 0;
    std::function<void()> onEnd;    // played to its end
    std::function<void()> onClose;  // left the screen
  };
  void Present(Playback playback);
  bool IsShowing() const { return !showing.empty(); }
  bool CloseAvailable() const;

  // The close button: ends the ad now, watched or not.
  void Close();
  // Watches the rest at once, then closes.
  void Finish();

 private:
  engine::Sequence Countdown();
  void SetText(const engine::Ref<engine::Text>& ref, const std::string& text);
  void SetClosable(bool closable);
  void ReachEnd();

  Playback playback_;
  bool closable_ = false;
};
