#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/TrackBinding.h"
#include "platform/scene/Component.h"

namespace engine {

class TypeRegistry;

// Plays the named states of a clip on its object and the object's children. A state starts from
// its beginning when played and is written at once, so its first frame shows on the frame it was
// asked for; it then advances each Update by game time (or unscaled time), so it pauses with the
// object hidden, the component disabled or the game's time scale at 0. A holding state writes its
// last frame once and then leaves its objects alone.
class Animator : public Component {
 public:
  std::string clip;           // clip file under the content folder ("animations/panel.json")
  std::string defaultState;   // played on first enable; empty: the clip's own default
  bool unscaledTime = false;  // advance on unscaled time (menus shown while the game is paused)

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Uses `clip` instead of the file (code-built animators, tests); parameters start afresh and
  // the default state plays when the component is enabled.
  void SetClip(std::shared_ptr<const AnimationClip> clip);
  // Starts `state` from its beginning. Unknown states are logged and ignored (false).
  bool Play(const std::string& state);
  // Plays the state the parameter names for `value` when the value changes. Unknown parameters
  // are logged and ignored (false).
  bool SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  bool HasState(const std::string& state) const;

  const std::string& currentState() const { return state_; }
  // Seconds into the current state over its length: 0..1 while holding; loops count on (2.5 is
  // halfway through the third round).
  float normalizedTime() const { return state_time_; }
  // A holding state reached its last frame.
  bool finished() const { return finished_; }
  // Why the clip could not be used; empty when it loaded.
  const std::string& error() const { return error_; }

  // Operations for buttons, delayed calls and the console: faults throw std::invalid_argument.
  void PlayOperation(const std::string& state);
  void SetBoolOperation(const std::string& name_and_value);  // "isOpen true"

 private:
  friend void RegisterAnimationTypes(TypeRegistry& types);
  bool EnsureClip();
  void EnterDefault();
  std::string MissingState(const std::string& state) const;
  void Fault(const std::string& message);
  void Bind();
  void Write();
  void UpdateReadout();

  std::shared_ptr<const AnimationClip> clip_;
  const AnimationState* current_ = nullptr;
  std::vector<TrackBinding> bindings_;  // one per track of the current state; unbound tracks skip
  std::vector<size_t> bound_tracks_;    // the track each binding writes
  std::map<std::string, bool> bools_;
  double time_ = 0;       // seconds since the current state started
  bool entered_ = false;  // the default state was considered since the clip was set
  // Readouts for the console.
  std::string state_;
  float state_time_ = 0;
  bool finished_ = false;
  std::string error_;
};

}  // namespace engine
