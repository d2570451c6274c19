/*
 * Keeps an obstacle's world box cut out of the navmesh, marking the navigation dirty when the cut
 * changes. Update compares the current box with cut_ to decide whether to cut again, lift the cut
 * or wait.
 */
#include "platform/navigation/NavMeshObstacle.h"

#include <glm/common.hpp>

#include "platform/navigation/Navigation.h"
#include "platform/time/Clock.h"

namespace engine {

namespace {

// The largest shift of either corner along one axis, so resizing counts too: a move of (0.3, 0,
// 0.4) gives 0.4, not 0.5.
float Moved(const NavBounds& a, const NavBounds& b) {
  const glm::vec3 d = glm::max(glm::abs(a.min - b.min), glm::abs(a.max - b.max));
  return glm::max(d.x, glm::max(d.y, d.z));
}

}  // namespace

double NavMeshObstacle::Now() const { return services().clock ? services().clock->time() : 0.0; }

void NavMeshObstacle::Cut(const NavBounds& at) {
  cut_ = at;
  carving_ = true;
  if (services().navigation) services().navigation->MarkDirty();
}

void NavMeshObstacle::OnEnable() {
  still_since_ = Now();
  placed_ = false;
  Cut(Bounds());
}

void NavMeshObstacle::Update() {
  const NavBounds now = Bounds();
  if (!placed_) {  // sized or placed after it was enabled: that is where it was put, not a move
    placed_ = true;
    if (Moved(now, cut_) > 0.0f) Cut(now);
    return;
  }
  // cut_ stays put below the threshold, so slow drift adds up until it counts as a move.
  if (Moved(now, cut_) > moveThreshold) {
    if (!carveOnlyStationary) return Cut(now);
    cut_ = now;
    still_since_ = Now();
    // Already lifted: marking dirty again each moving frame would be wasted.
    if (!carving_) return;
    carving_ = false;  // on the move: give its tiles back until it stops
    if (services().navigation) services().navigation->MarkDirty();
    return;
  }
  if (!carving_ && Now() - still_since_ >= timeToStationary) Cut(now);
}

void NavMeshObstacle::OnDisable() {
  carving_ = false;
  if (services().navigation) services().navigation->MarkDirty();
}

NavBounds NavMeshObstacle::Bounds() const {
  const auto corners = BoxCorners(transform(), center, size);
  NavBounds bounds{corners[0], corners[0]};
  for (const glm::vec3& corner : corners) {
    bounds.min = glm::min(bounds.min, corner);
    bounds.max = glm::max(bounds.max, corner);
  }
  return bounds;
}

}  // namespace engine
