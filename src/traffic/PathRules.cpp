/*
 * Turns node positions and speeds into the numbers a path follower works with: steps, headings,
 * sampled curve arcs, arrival and turning values, and the distance from a path. ArcEnd gives the
 * points where a curve meets its two straight legs, and Arc rounds the corner between them. No
 * function keeps state between calls; Tune hands its result back through its reference argument,
 * the others return theirs.
 */
#include "traffic/PathRules.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <limits>

namespace pathrules {

bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}

glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float max_step) {
  const glm::vec3 d = to - from;
  const float distance = glm::length(d);
  // The zero test matters for a negative max_step: a distance of 0 is then not within the step,
  // and the division below would be 0/0.
  if (distance <= max_step || distance == 0.0f) return to;
  return from + d / distance * max_step;
}

glm::quat Facing(const glm::vec3& direction) {
  const glm::vec3 forward = glm::normalize(direction);
  // For a forward of +z this product is +x, so the matrix columns below are the images of local x,
  // y and z.
  glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
  // Straight up or down: any heading about the vertical will do; keep +x as right.
  if (glm::dot(right, right) < 1e-12f) right = glm::vec3(1, 0, 0);
  right = glm::normalize(right);
  const glm::vec3 up = glm::cross(forward, right);
  return glm::quat_cast(glm::mat3(right, up, forward));
}

glm::quat Blend(const glm::quat& from, const glm::quat& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // q and -q are the same rotation; a negative dot product means the blend would go the long way
  // round unless one is negated.
  const glm::quat target = glm::dot(from, to) < 0.0f ? -to : to;
  return glm::normalize(from * (1.0f - t) + target * t);
}

glm::vec3 ArcEnd(const glm::vec3& node, const glm::vec3& neighbour, float distance) {
  return MoveTowards(node, neighbour, distance);
}

std::vector<glm::vec3> Arc(const glm::vec3& start, const glm::vec3& corner, const glm::vec3& end) {
  std::vector<glm::vec3> samples;
  samples.reserve(kTurnPoints);
  for (int j = 0; j < kTurnPoints; ++j) {
    // Dividing by kTurnPoints - 1 lets t reach 1 on the last sample: 99/99, where 99/100 would
    // stop short.
    const float t = static_cast<float>(j) / static_cast<float>(kTurnPoints - 1);
    const float u = 1.0f - t;
    samples.push_back(u * u * start + 2.0f * t * u * corner + t * t * end);
  }
  // Exactly the end points, whatever the rounding of t = 1.
  samples.front() = start;
  samples.back() = end;
  return samples;
}

namespace {

struct Band {
  float from;  // m/s, included
  float start_radius, start_rate;
  float recalc_radius, recalc_rate;
};

// Below 12 and from 20 upward; the gap between them is the band that changes nothing.
constexpr Band kBands[] = {
    {300.0f, 2.5f, 350.0f, 2.5f, 350.0f},   {200.0f, 2.75f, 250.0f, 2.75f, 250.0f},
    {100.0f, 1.55f, 150.0f, 1.95f, 150.0f}, {50.0f, 1.35f, 120.0f, 1.55f, 120.0f},
    {20.0f, 0.95f, 100.0f, 0.95f, 100.0f},
};
constexpr float kSlowBelow = 12.0f;
constexpr Tuning kSlow{0.35f, 30.0f};

}  // namespace

void Tune(Table table, const std::vector<float>& node_speeds, Tuning& tuning) {
  if (node_speeds.empty()) return;
  float sum = 0.0f;
  for (float speed : node_speeds) sum += speed;
  const float average = sum / static_cast<float>(node_speeds.size());
  if (average < kSlowBelow) {
    tuning = kSlow;
    return;
  }
  // The bands run from fastest to slowest and the first one reached wins, so their order matters.
  // An average of 120 skips 300 and 200 and takes the 100 band: radius 1.55 at start-up, 1.95 on
  // recalculation. An average of 15 matches none and leaves tuning alone.
  for (const Band& band : kBands) {
    if (average < band.from) continue;
    tuning = table == Table::StartUp ? Tuning{band.start_radius, band.start_rate}
                                     : Tuning{band.recalc_radius, band.recalc_rate};
    return;
  }
}

float DistanceToPolyline(const glm::vec3& p, const std::vector<glm::vec3>& points, bool closed) {
  float best = std::numeric_limits<float>::max();
  const size_t n = points.size();
  if (n == 1) return glm::length(glm::vec2(p.x - points[0].x, p.z - points[0].z));
  // Three points give segments 0-1 and 1-2 when open, plus 2-0 through the modulo when closed. An
  // empty list gives no segment, so the result stays the largest float.
  for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
    const glm::vec2 a(points[i].x, points[i].z), b(points[(i + 1) % n].x, points[(i + 1) % n].z);
    const glm::vec2 q(p.x, p.z), ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Repeated points make a segment of length zero; t = 0 then measures to the point itself
    // instead of dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(q - (a + t * ab)));
  }
  return best;
}

}  // namespace pathrules
