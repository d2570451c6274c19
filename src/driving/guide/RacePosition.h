#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ObjectRef.h"

namespace engine {
class Text;
}

// Where the player stands in the race: 1 + the rivals nearer the finish, and the gap to the
// nearest rival in metres along the road (positive: the player leads by it).
struct RaceStanding {
  int place = 1;
  float gapMetres = 0.0f;
};

// `player` and `rivals` are metres left to the finish.
RaceStanding StandingOf(float player, const std::vector<float>& rivals);
// "1st  +35 m", "2nd  −12 m".
std::string StandingLine(const RaceStanding& standing);

// The race's HUD line: a few times a second it measures the road left to the race's "Finish"
// for the bus and for every shown "Opponent", and shows the player's place and the gap in `box`.
// Any other mode hides the box.
class RacePosition : public engine::Component {
 public:
  engine::ObjectRef box;
  engine::Ref<engine::Text> label;

  void Update() override;

 private:
  bool Refresh();
  float RoadLeft(const engine::GameObject& from, const engine::GameObject& finish) const;
  double next_refresh_ = 0.0;  // game seconds
};
