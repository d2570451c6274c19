#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationTrack.h"

namespace engine {

// A named state: tracks played together from time 0.
struct AnimationState {
  std::string name;
  float length = 0;   // seconds; by default the time of the last key
  bool loop = false;  // wraps at `length`; otherwise holds the last frame
  std::vector<AnimationTrack> tracks;
};

// A bool an animator's user sets; changing it plays the state named for its new value.
struct BoolParameter {
  bool initial = false;
  std::string on_true;   // state played when it becomes true; empty: none
  std::string on_false;  // state played when it becomes false; empty: none
};

// The states and parameters of one clip file, checked when read: every state a parameter or the
// default names exists, every track has keys.
struct AnimationClip {
  std::string file;  // as authored, for messages
  std::map<std::string, AnimationState> states;
  std::map<std::string, BoolParameter> parameters;
  std::string default_state;  // played when the animator is first enabled; may be empty

  const AnimationState* FindState(const std::string& name) const {
    auto it = states.find(name);
    return it == states.end() ? nullptr : &it->second;
  }
};

}  // namespace engine
