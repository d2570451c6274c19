#pragma once

#include <glm/vec3.hpp>

#include "platform/navigation/NavGeometry.h"
#include "platform/scene/Component.h"

namespace engine {

// A box cut out of the walkable area (its world-space axis-aligned bounds), widened by the agent
// radius so agent centres stay that far from it. `center` and `size` are local, metres; the
// default box stands on the object's origin.
//
// Cutting a tile is a Recast build (milliseconds), so an obstacle that drives about does not
// chase itself across the mesh: with `carveOnlyStationary` it stops cutting as soon as it moves
// (by more than `moveThreshold`) and cuts again where it stands once it has kept still for
// `timeToStationary` seconds of game time. Enabled, it cuts where it stands at once (and where it
// stands at its first update, for one placed or sized just after). Without
// `carveOnlyStationary` every move over the threshold re-cuts. Changes reach the mesh at the
// next agent update.
class NavMeshObstacle : public Component {
 public:
  glm::vec3 size{1.0f, 2.0f, 1.0f};
  glm::vec3 center{0.0f, 1.0f, 0.0f};
  bool carveOnlyStationary = true;
  float moveThreshold = 0.1f;     // metres a corner moves before it counts as moving
  float timeToStationary = 0.5f;  // seconds still before a moving obstacle cuts again

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  NavBounds Bounds() const;
  // Whether the mesh should hold its cut now (enabled and not on the move).
  bool carving() const { return isActiveAndEnabled() && carving_; }
  // Where the mesh holds its cut: the bounds it had when it came to rest.
  const NavBounds& cutBounds() const { return cut_; }

 private:
  void Cut(const NavBounds& at);
  double Now() const;

  NavBounds cut_;           // where it stood when it last moved or cut
  double still_since_ = 0;  // game time it came to rest at `cut_`
  bool carving_ = false;
  bool placed_ = false;  // its first update since it was enabled has run
};

}  // namespace engine
