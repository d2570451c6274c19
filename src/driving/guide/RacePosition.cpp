/*
 * Ranks the player in the race by road left to the finish. Update limits the work to four times a
 * second, Refresh collects the distances through RoadLeft, StandingOf turns them into a place and
 * a gap, and StandingLine words them. Refresh's result decides whether the box is shown.
 */
#include "driving/guide/RacePosition.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "core/GameMode.h"
#include "core/PrefKeys.h"
#include "core/SceneHelpers.h"
#include "core/Tags.h"
#include "driving/DrivingScene.h"
#include "driving/guide/LevelRoots.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"

namespace {

constexpr double kRefreshSeconds = 0.25;
constexpr float kOffRoadSearch = 8.0f;  // metres: a bus stands in its own obstacle's cut

std::string Ordinal(int place) {
  if (place == 1) return "1st";
  if (place == 2) return "2nd";
  if (place == 3) return "3rd";
  return fmt::format("{}th", place);
}

}  // namespace

// With the player at 100 and rivals at 65 and 140, one rival is nearer, so the place is 2; the
// gaps are -35 and +40, and -35 is kept as the smaller in size. A rival level with the player does
// not cost a place.
RaceStanding StandingOf(float player, const std::vector<float>& rivals) {
  RaceStanding standing;
  // Below 0 means no rival measured yet, which a real distance cannot be; with no rivals the gap
  // stays 0.
  float nearest = -1.0f;
  for (float rival : rivals) {
    if (rival < player) ++standing.place;
    const float gap = rival - player;
    if (nearest < 0.0f || std::abs(gap) < nearest) {
      nearest = std::abs(gap);
      standing.gapMetres = gap;
    }
  }
  return standing;
}

std::string StandingLine(const RaceStanding& standing) {
  const std::string place = Ordinal(standing.place);
  // Rounding comes before the sign is chosen, so a gap of -0.4 reads "+0 m" and not "−0 m".
  const float gap = std::round(standing.gapMetres);
  return fmt::format("{}  {}{:.0f} m", place, gap >= 0.0f ? "+" : "−", std::abs(gap));
}

void RacePosition::Update() {
  const double now = services().clock->time();
  if (now < next_refresh_) return;
  // Counted from now and not from the missed time, so a long frame is not followed by a burst of
  // catch-up refreshes.
  next_refresh_ = now + kRefreshSeconds;
  scene::Show(*this, box, Refresh());
}

bool RacePosition::Refresh() {
  const int mode = prefs::Read(*services().prefs, prefs::SelectedMode);
  const DrivingScene* scene = ActiveDrivingScene(*this);
  if (mode != static_cast<int>(GameMode::Multiplayer) || !scene) return false;
  const engine::GameObject* bus = scene->bus.SpawnedBus();
  // The race has a single root, so the level passed here is ignored.
  const engine::GameObject* finish =
      world().FindByPath(CityLevelRoot(GameMode::Multiplayer, 0) + "/Finish");
  if (!bus || !finish) return false;
  std::vector<float> rivals;
  for (const engine::GameObject* rival : world().FindAllWithTag(tags::Opponent)) {
    if (rival->activeInHierarchy()) rivals.push_back(RoadLeft(*rival, *finish));
  }
  if (rivals.empty()) return false;
  scene::SetText(*this, label, StandingLine(StandingOf(RoadLeft(*bus, *finish), rivals)));
  return true;
}

// Along the navigation mesh's path where there is one, straight otherwise.
float RacePosition::RoadLeft(const engine::GameObject& from,
                             const engine::GameObject& finish) const {
  const glm::vec3 start = from.transform().position(), end = finish.transform().position();
  const engine::Navigation* navigation = services().navigation;
  const std::vector<glm::vec3> path = navigation
                                          ? navigation->FindPathToward(start, end, kOffRoadSearch)
                                          : std::vector<glm::vec3>{};
  if (path.empty()) return glm::distance(start, end);
  // The path may begin or end away from the two objects, so straight pieces join it to both: 3 m
  // to its first point, 40 m along it and 2 m to the finish make 45.
  float metres = glm::distance(start, path.front());
  for (size_t i = 1; i < path.size(); ++i) metres += glm::distance(path[i - 1], path[i]);
  return metres + glm::distance(path.back(), end);
}
