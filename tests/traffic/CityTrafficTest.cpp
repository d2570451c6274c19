// Ten minutes of the city with all its traffic running: no two traffic vehicles ever overlap and
// no path-following car leaves its lane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/WaypointMover.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "support/HeadlessGame.h"
#include "traffic/CarPath.h"
#include "traffic/PathRules.h"
#include "traffic/TrafficData.h"

namespace {

constexpr float kHalfWidth = 0.95f, kHalfLength = 2.2f;  // a traffic car's body, metres
// Points within the arrival radius are passed where the car stands (it cuts them by up to
// 0.35 m); anything farther from the line is out of its lane.
constexpr float kLaneSlack = 0.5f;
constexpr float kAgentSlack = 3.0f;  // within the two lanes of its side of the road

struct Footprint {
  glm::vec2 centre, forward, right;
};

Footprint FootprintOf(const engine::GameObject& car) {
  const engine::Transform& t = car.transform();
  const glm::vec3 f = t.forward(), r = t.right(), p = t.position();
  return {{p.x, p.z}, glm::normalize(glm::vec2(f.x, f.z)), glm::normalize(glm::vec2(r.x, r.z))};
}

// Separating axes of two rectangles on the ground.
bool Overlap(const Footprint& a, const Footprint& b) {
  const glm::vec2 d = b.centre - a.centre;
  for (const glm::vec2& axis : {a.forward, a.right, b.forward, b.right}) {
    auto reach = [&](const Footprint& f) {
      return kHalfLength * std::abs(glm::dot(f.forward, axis)) +
             kHalfWidth * std::abs(glm::dot(f.right, axis));
    };
    if (std::abs(glm::dot(d, axis)) > reach(a) + reach(b)) return false;
  }
  return true;
}

// Distance to the nearest segment of the car's own closed polyline, searched near the segment
// it was nearest to last time.
float LaneDistance(const CarPath& path, size_t& near, const glm::vec3& at) {
  const auto& pts = path.points;
  float best = 1e9f;
  size_t best_i = near;
  const long n = static_cast<long>(pts.size());
  for (long k = -30; k <= 30; ++k) {
    const size_t i = static_cast<size_t>(((static_cast<long>(near) + k) % n + n) % n);
    const float d = pathrules::DistanceToPolyline(at, {pts[i], pts[(i + 1) % pts.size()]}, false);
    if (d < best) best = d, best_i = i;
  }
  near = best_i;
  return best;
}

TEST(CityTraffic, TenMinutesWithoutAnOverlapOrACarOutOfItsLane) {
  HeadlessGame game;
  ASSERT_FALSE(game.engine().Boot().has_value());
  game.Ok("advance 3");
  game.Ok("pref-set FirstLaunch int 0");
  game.Ok("pref-set SelectedMode int 6");  // FreeDrive: the bus waits at the city's edge
  game.Ok("load City");
  game.Ok("frames 2");
  engine::World& world = game.engine().world();
  std::vector<engine::GameObject*> cars;
  for (TrafficData* data : world.ComponentsOfType<TrafficData>()) {
    engine::GameObject& car = data->gameObject();
    if (car.Path().rfind("City/", 0) == 0) cars.push_back(&car);
  }
  std::vector<CarPath*> paths;
  for (engine::GameObject* car : cars) paths.push_back(car->GetComponent<CarPath>());
  ASSERT_GE(std::count_if(paths.begin(), paths.end(), [](CarPath* p) { return p; }), 40);
  ASSERT_GE(cars.size() - 40, 8u);
  game.Ok("frames 1");
  std::vector<size_t> near(cars.size(), 0);
  float worst_lane = 0.0f, worst_agent = 0.0f;
  std::string worst_car;
  const int frames = 10 * 60 * 60;
  for (int frame = 0; frame < frames; ++frame) {
    game.engine().RunFrames(1);
    std::vector<Footprint> shown(cars.size());
    for (size_t i = 0; i < cars.size(); ++i) shown[i] = FootprintOf(*cars[i]);
    for (size_t i = 0; i < cars.size(); ++i) {
      if (!cars[i]->activeInHierarchy()) continue;
      const glm::vec3 at = cars[i]->transform().position();
      if (CarPath* path = paths[i]) {
        const float d = LaneDistance(*path, near[i], at);
        if (d > worst_lane) worst_lane = d, worst_car = cars[i]->name();
      } else if (auto* mover = cars[i]->GetComponent<engine::WaypointMover>()) {
        worst_agent = std::max(worst_agent, pathrules::DistanceToPolyline(at, mover->points, true));
      }
      for (size_t j = i + 1; j < cars.size(); ++j) {
        if (!cars[j]->activeInHierarchy()) continue;
        if (glm::distance(shown[i].centre, shown[j].centre) > 2 * (kHalfLength + kHalfWidth)) {
          continue;
        }
        ASSERT_FALSE(Overlap(shown[i], shown[j])) << cars[i]->name() << " and " << cars[j]->name()
                                                  << " at " << game.engine().clock().time() << " s";
      }
    }
  }
  EXPECT_LE(worst_lane, kLaneSlack) << worst_car;
  // An agent steers its own way round its block, but stays in the lanes beside it.
  EXPECT_LE(worst_agent, kAgentSlack);
  // The waiting bus took out no more than a few cars that drive into it.
  int shown_cars = 0;
  for (const engine::GameObject* car : cars) shown_cars += car->activeInHierarchy() ? 1 : 0;
  EXPECT_GE(shown_cars, static_cast<int>(cars.size()) - 3);
  for (size_t i = 0; i < cars.size(); ++i) {
    if (auto* agent = cars[i]->GetComponent<engine::NavMeshAgent>()) {
      EXPECT_TRUE(agent->hasPath || agent->pathPending) << cars[i]->name();
    }
  }
}

}  // namespace
