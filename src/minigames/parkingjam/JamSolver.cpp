#include "minigames/parkingjam/JamSolver.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>

namespace jam {

double JamGrade::Difficulty() const {
  if (!solvable) return 0;
  const double trap = reachable_states ? double(dead_end_states) / double(reachable_states) : 0;
  return double(shortest.size()) * (1.0 + trap) + std::log2(double(reachable_states) + 1) / 4.0;
}

namespace {

struct Node {
  JamState state;
  int parent = -1;
  JamMove via;
  std::vector<int> next;  // boards one swipe away
};

}  // namespace

JamGrade GradeJamLevel(const JamLevel& level, size_t state_limit) {
  JamGrade grade;
  std::vector<Node> nodes;
  std::unordered_map<std::string, int> index;
  nodes.push_back({JamState(level), -1, {}, {}});
  index[nodes[0].state.Key()] = 0;
  int cleared = nodes[0].state.Cleared() ? 0 : -1;

  for (size_t at = 0; at < nodes.size(); ++at) {
    if (nodes.size() > state_limit) return grade;
    for (int bus = 0; bus < static_cast<int>(level.buses.size()); ++bus) {
      for (int dir : {1, -1}) {
        JamState next = nodes[at].state;
        if (!next.Apply(level, {bus, dir})) continue;
        auto [it, fresh] = index.try_emplace(next.Key(), static_cast<int>(nodes.size()));
        if (fresh) {
          if (cleared < 0 && next.Cleared()) cleared = it->second;
          nodes.push_back({std::move(next), static_cast<int>(at), {bus, dir}, {}});
        }
        nodes[at].next.push_back(it->second);
      }
    }
  }
  grade.reachable_states = nodes.size();
  if (cleared < 0) return grade;
  grade.solvable = true;
  for (int n = cleared; nodes[static_cast<size_t>(n)].parent >= 0;
       n = nodes[static_cast<size_t>(n)].parent) {
    grade.shortest.push_back(nodes[static_cast<size_t>(n)].via);
  }
  std::reverse(grade.shortest.begin(), grade.shortest.end());

  // Boards that can still be cleared: walk the swipes backwards from the cleared lot.
  std::vector<std::vector<int>> previous(nodes.size());
  for (size_t n = 0; n < nodes.size(); ++n) {
    for (int m : nodes[n].next) previous[static_cast<size_t>(m)].push_back(static_cast<int>(n));
  }
  std::vector<bool> can_clear(nodes.size(), false);
  std::deque<int> open{cleared};
  can_clear[static_cast<size_t>(cleared)] = true;
  while (!open.empty()) {
    const int n = open.front();
    open.pop_front();
    for (int p : previous[static_cast<size_t>(n)]) {
      if (!can_clear[static_cast<size_t>(p)]) {
        can_clear[static_cast<size_t>(p)] = true;
        open.push_back(p);
      }
    }
  }
  grade.dead_end_states =
      static_cast<size_t>(std::count(can_clear.begin(), can_clear.end(), false));
  return grade;
}

}  // namespace jam
