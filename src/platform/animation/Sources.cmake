# Animation sources of the platform library.
target_sources(platform PRIVATE
  platform/animation/AnimationTrack.cpp
  platform/animation/AnimationTypes.cpp
  platform/animation/Animator.cpp
  platform/animation/ClipCache.cpp
  platform/animation/ClipParser.cpp
  platform/animation/TrackBinding.cpp
)
