/*
 * Plays clip states by keeping a current state and a time, and writing sampled values through
 * track bindings. Playing a state resets the time, binds its tracks and writes the first frame;
 * Update then advances the time, stops it at the end of a holding state and writes again. The clip
 * comes from SetClip or is loaded through the shared cache when first needed. current_ points into
 * the clip that clip_ keeps alive, so SetClip clears it on each swap.
 */
#include "platform/animation/Animator.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/animation/ClipCache.h"
#include "platform/animation/ClipParser.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/time/Clock.h"

namespace engine {

void Animator::Awake() {
  // An empty clip field is an animator built in code, which sets its clip itself.
  if (!clip.empty()) EnsureClip();
}

void Animator::OnEnable() {
  // entered_ keeps a later enable from restarting the default state, so an animator hidden and
  // shown again goes on from where it was.
  if (!entered_ && clip_) EnterDefault();
}

void Animator::Update() {
  if (!current_ || finished_) return;
  time_ += unscaledTime ? time().unscaledDeltaTime() : time().deltaTime();
  // Sums of frame times are not exact: a state of 0.5 s ends on frame 30 at 60 frames a second.
  if (!current_->loop && time_ + Clock::kEpsilon >= current_->length) {
    // Set to the exact length so that the last write lands on the end and the readout gives
    // exactly 1.
    time_ = current_->length;
    finished_ = true;
  }
  Write();
  UpdateReadout();
}

void Animator::SetClip(std::shared_ptr<const AnimationClip> new_clip) {
  clip_ = std::move(new_clip);
  error_.clear();
  current_ = nullptr;
  state_.clear();
  time_ = 0;
  finished_ = false;
  UpdateReadout();
  bools_.clear();
  entered_ = false;
  if (!clip_) return;
  // Initial values are stored without playing the states they name; only a later change plays one.
  for (const auto& [name, parameter] : clip_->parameters) bools_[name] = parameter.initial;
  // When disabled, entered_ stays false and OnEnable enters the default state later.
  if (isActiveAndEnabled()) EnterDefault();
}

bool Animator::Play(const std::string& state) {
  // Loading the clip here can play the default state first, through SetClip; the requested state
  // then replaces it.
  if (!EnsureClip()) return false;
  const AnimationState* found = clip_->FindState(state);
  if (!found) {
    log::Error(MissingState(state));
    return false;
  }
  current_ = found;
  state_ = state;
  time_ = 0;
  // A holding state with no length is over at once: the Write below puts out its only frame and
  // Update then skips it.
  finished_ = !found->loop && found->length <= Clock::kEpsilon;
  // Bind reads current_ and names state_ in its messages, and Write needs the new bindings, so
  // this order matters.
  Bind();
  Write();
  UpdateReadout();
  return true;
}

bool Animator::SetBool(const std::string& name, bool value) {
  if (!EnsureClip()) return false;
  auto parameter = clip_->parameters.find(name);
  if (parameter == clip_->parameters.end()) {
    log::Error(fmt::format("Animator on \"{}\": {} has no parameter \"{}\"", gameObject().Path(),
                           clip_->file, name));
    return false;
  }
  bool& current = bools_[name];
  // An unchanged value counts as success but does not restart its state.
  if (current == value) return true;
  current = value;
  const std::string& state = value ? parameter->second.on_true : parameter->second.on_false;
  return state.empty() || Play(state);
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

bool Animator::HasState(const std::string& state) const { return clip_ && clip_->FindState(state); }

void Animator::PlayOperation(const std::string& state) {
  if (!EnsureClip()) throw std::invalid_argument(error_);
  if (!HasState(state)) throw std::invalid_argument(MissingState(state));
  Play(state);
}

void Animator::SetBoolOperation(const std::string& name_and_value) {
  // Splitting at the last space lets a name contain spaces: "is open true" gives "is open" and
  // "true". With no space the word is empty and is refused below.
  const size_t space = name_and_value.find_last_of(' ');
  const std::string word = space == std::string::npos ? "" : name_and_value.substr(space + 1);
  if (word != "true" && word != "false") {
    throw std::invalid_argument("expected \"NAME true|false\", got \"" + name_and_value + "\"");
  }
  const std::string name = name_and_value.substr(0, space);
  if (!EnsureClip()) throw std::invalid_argument(error_);
  if (!clip_->parameters.contains(name)) {
    throw std::invalid_argument(fmt::format("{} has no parameter \"{}\"", clip_->file, name));
  }
  SetBool(name, word == "true");
}

bool Animator::EnsureClip() {
  if (clip_) return true;
  // A failure stands until SetClip clears error_; changing the clip field alone does not bring
  // another try.
  if (!error_.empty()) return false;  // reported once, when it failed
  if (clip.empty()) {
    Fault("no clip: the \"clip\" field names none");
    return false;
  }
  if (!services().scenes) {
    Fault(clip + ": no content folder to read it from");
    return false;
  }
  auto loaded = SharedClip(services().scenes->content_dir(), clip, Types());
  if (auto* fault = std::get_if<std::string>(&loaded)) {
    Fault(*fault);
    return false;
  }
  SetClip(std::get<std::shared_ptr<const AnimationClip>>(std::move(loaded)));
  return true;
}

void Animator::EnterDefault() {
  // Marked even when there is no state to play, so the default is considered once per clip.
  entered_ = true;
  const std::string& state = defaultState.empty() ? clip_->default_state : defaultState;
  if (!state.empty()) Play(state);
}

std::string Animator::MissingState(const std::string& state) const {
  std::string names;
  for (const auto& [name, known] : clip_->states) names += (names.empty() ? "" : ", ") + name;
  return fmt::format("Animator on \"{}\": {} has no state \"{}\" (states: {})", gameObject().Path(),
                     clip_->file, state, names);
}

void Animator::Fault(const std::string& message) {
  error_ = message;
  log::Error(fmt::format("Animator on \"{}\": {}", gameObject().Path(), message));
}

void Animator::Bind() {
  bindings_.clear();
  bound_tracks_.clear();
  for (size_t i = 0; i < current_->tracks.size(); ++i) {
    const AnimationTrack& track = current_->tracks[i];
    auto bound = TrackBinding::Bind(gameObject(), track);
    if (auto* fault = std::get_if<std::string>(&bound)) {
      log::Error(fmt::format("Animator on \"{}\": {}: state \"{}\", track {} (\"{}\" {}): {}",
                             gameObject().Path(), clip_->file, state_, i + 1, track.path,
                             track.property, *fault));
      continue;
    }
    bindings_.push_back(std::get<TrackBinding>(bound));
    // Skipped tracks make the two numberings differ: if the first of three tracks fails, bindings
    // 0 and 1 write tracks 1 and 2.
    bound_tracks_.push_back(i);
  }
}

void Animator::Write() {
  const double length = current_->length;
  // For a loop only the sampled time wraps while time_ goes on growing: 2.5 s into a state of 1 s
  // samples at 0.5.
  const double at = current_->loop ? std::fmod(time_, length) : std::min(time_, length);
  for (size_t k = 0; k < bindings_.size(); ++k) {
    bindings_[k].Apply(world(), current_->tracks[bound_tracks_[k]], static_cast<float>(at));
  }
}

void Animator::UpdateReadout() {
  if (!current_) {
    state_time_ = 0;
    return;
  }
  state_time_ = current_->length > 0 ? static_cast<float>(time_ / current_->length) : 1.0f;
}

}  // namespace engine
