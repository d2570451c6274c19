#include "minigames/parkingjam/JamSolver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace jam {

double JamGrade::Difficulty() const {
  if (!solvable) return 0;
  const double trap = reachable_states ? double(dead_end_states) / double(reachable_states) : 0;
  return double(shortest.size()) * (1.0 + trap) + std::log2(double(reachable_states) + 1) / 4.0;
}

namespace {

// A board as one number: four bits a bus (its position, or 15 once gone), bus i in bits 4i..
// Lots of up to sixteen buses on sides of up to fifteen cells fit: a bus is at least a cell
// long, so its place along a side of fifteen is at most 14.
constexpr size_t kMaxBuses = 16;
constexpr int kMaxSide = 15;
constexpr uint64_t kGoneCode = 15;
using Positions = std::array<int8_t, kMaxBuses>;

uint64_t Code(int8_t position) {
  return position == JamState::kGone ? kGoneCode : static_cast<uint64_t>(position);
}

uint64_t Pack(const Positions& p, size_t buses) {
  uint64_t key = 0;
  for (size_t i = 0; i < buses; ++i) key |= Code(p[i]) << (4 * i);
  return key;
}

Positions Unpack(uint64_t key, size_t buses) {
  Positions p{};
  for (size_t i = 0; i < buses; ++i) {
    const uint64_t code = (key >> (4 * i)) & 0xF;
    p[i] = code == kGoneCode ? JamState::kGone : static_cast<int8_t>(code);
  }
  return p;
}

// Board keys to node numbers: open addressing with linear probing. The searches make millions
// of lookups, which a node-based map spends most of its time allocating and chasing.
class BoardIndex {
 public:
  // The node number of `key`, inserting `fresh` for a new key; `.second` tells which.
  std::pair<int32_t, bool> Find(uint64_t key, int32_t fresh) {
    if ((size_ + 1) * 2 > keys_.size()) Grow();
    for (size_t slot = Slot(key);; slot = (slot + 1) & (keys_.size() - 1)) {
      if (values_[slot] < 0) {
        keys_[slot] = key;
        values_[slot] = fresh;
        ++size_;
        return {fresh, true};
      }
      if (keys_[slot] == key) return {values_[slot], false};
    }
  }

 private:
  size_t Slot(uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<size_t>(key) & (keys_.size() - 1);
  }
  void Grow() {
    std::vector<uint64_t> keys = std::move(keys_);
    std::vector<int32_t> values = std::move(values_);
    keys_.assign(std::max<size_t>(1024, keys.size() * 2), 0);
    values_.assign(keys_.size(), -1);
    size_ = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (values[i] >= 0) Find(keys[i], values[i]);
    }
  }

  std::vector<uint64_t> keys_;
  std::vector<int32_t> values_;
  size_t size_ = 0;
};

struct Node {
  uint64_t key;
  int32_t parent;
  JamMove via;
};

// Every board reachable from the level's, breadth first, with each board's successors in one
// flat list (successors of node n at next[first[n]..first[n + 1])).
struct Search {
  std::vector<Node> nodes;
  std::vector<int32_t> next;
  std::vector<size_t> first;
  int cleared = -1;
  bool complete = true;
};

Search Explore(const JamLevel& level, size_t state_limit) {
  const size_t buses = level.buses.size();
  Search search;
  BoardIndex index;
  Positions start{};
  const JamState initial(level);
  std::copy(initial.positions().begin(), initial.positions().end(), start.begin());
  search.nodes.push_back({Pack(start, buses), -1, {}});
  index.Find(search.nodes[0].key, 0);
  if (initial.Cleared()) search.cleared = 0;
  std::array<int16_t, (kMaxSide + 1) * (kMaxSide + 1)> occupancy{};
  const uint64_t all_gone = ~uint64_t{0} >> (64 - 4 * buses);

  for (size_t at = 0; at < search.nodes.size(); ++at) {
    if (search.nodes.size() > state_limit) {
      search.complete = false;
      return search;
    }
    search.first.push_back(search.next.size());
    const uint64_t key = search.nodes[at].key;
    const Positions here = Unpack(key, buses);
    FillOccupancy(level, here.data(), occupancy.data());
    for (size_t bus = 0; bus < buses; ++bus) {
      for (int dir : {1, -1}) {
        const int8_t moved =
            SlideBus(level, occupancy.data(), static_cast<int>(bus), here[bus], dir);
        if (moved == here[bus]) continue;
        const uint64_t shift = 4 * bus;
        const uint64_t to = (key & ~(uint64_t{0xF} << shift)) | (Code(moved) << shift);
        const auto [node, fresh] = index.Find(to, static_cast<int32_t>(search.nodes.size()));
        if (fresh) {
          if (search.cleared < 0 && to == all_gone) search.cleared = node;
          search.nodes.push_back({to, static_cast<int32_t>(at), {static_cast<int>(bus), dir}});
        }
        search.next.push_back(node);
      }
    }
  }
  search.first.push_back(search.next.size());
  return search;
}

// How many boards can no longer reach the cleared lot. A board can be cleared when one of its
// successors can; sweeping from the deepest boards up settles most of them in one pass, and the
// sweep repeats until nothing changes (swipes can lead back to shallower boards).
size_t CountDeadEnds(const Search& search) {
  const size_t n = search.nodes.size();
  std::vector<char> can_clear(n, 0);
  can_clear[static_cast<size_t>(search.cleared)] = 1;
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t i = n; i-- > 0;) {
      if (can_clear[i]) continue;
      for (size_t e = search.first[i]; e < search.first[i + 1]; ++e) {
        if (can_clear[static_cast<size_t>(search.next[e])]) {
          can_clear[i] = 1;
          changed = true;
          break;
        }
      }
    }
  }
  return static_cast<size_t>(std::count(can_clear.begin(), can_clear.end(), 0));
}

}  // namespace

const char* JamVerdictName(JamVerdict verdict) {
  switch (verdict) {
    case JamVerdict::Clears:
      return "clears";
    case JamVerdict::CannotBeCleared:
      return "cannot be cleared";
    case JamVerdict::SearchLimitReached:
      return "search limit reached";
    case JamVerdict::TooLargeToGrade:
      return "too large to grade";
  }
  return "?";
}

JamGrade GradeJamLevel(const JamLevel& level, size_t state_limit) {
  JamGrade grade;
  if (level.buses.empty() || level.buses.size() > kMaxBuses ||
      std::max(level.width, level.height) > kMaxSide) {
    return grade;
  }
  const Search search = Explore(level, state_limit);
  grade.reachable_states = search.nodes.size();
  // Dead ends are counted over every reachable board: a search cut short grades nothing.
  if (!search.complete) {
    grade.verdict = JamVerdict::SearchLimitReached;
    return grade;
  }
  if (search.cleared < 0) {
    grade.verdict = JamVerdict::CannotBeCleared;
    return grade;
  }
  grade.verdict = JamVerdict::Clears;
  grade.solvable = true;
  for (int32_t n = search.cleared; search.nodes[static_cast<size_t>(n)].parent >= 0;
       n = search.nodes[static_cast<size_t>(n)].parent) {
    grade.shortest.push_back(search.nodes[static_cast<size_t>(n)].via);
  }
  std::reverse(grade.shortest.begin(), grade.shortest.end());
  grade.dead_end_states = CountDeadEnds(search);
  return grade;
}

}  // namespace jam
