#include "platform/physics/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace engine::portable {
namespace {

// atan(x) = 2 atan(x / (1 + sqrt(1 + x²))): two halvings bring |x| <= 1 under tan(pi/16), where
// the series to x^11 is good to 1e-9.
float AtanUpToOne(float x) {
  double t = x;
  for (int halving = 0; halving < 2; ++halving) t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double t2 = t * t;
  double sum = 0.0;
  for (int n = 11; n >= 1; n -= 2) sum = 1.0 / n - t2 * sum;
  return static_cast<float>(4.0 * t * sum);
}

}  // namespace

float Atan(float x) {
  if (std::abs(x) <= 1.0f) return AtanUpToOne(x);
  const float outer = glm::half_pi<float>() - AtanUpToOne(1.0f / std::abs(x));
  return x > 0.0f ? outer : -outer;
}

float Atan2(float y, float x) {
  if (x == 0.0f && y == 0.0f) return 0.0f;
  if (std::abs(y) <= std::abs(x)) {
    const float inner = AtanUpToOne(y / x);
    if (x > 0.0f) return inner;
    return y >= 0.0f ? inner + glm::pi<float>() : inner - glm::pi<float>();
  }
  const float inner = glm::half_pi<float>() - AtanUpToOne(x / std::abs(y));
  return y > 0.0f ? inner : -inner;
}

glm::vec2 SinCosSmall(float radians) {
  const double x = radians, x2 = x * x;
  // Taylor series to x^13 and x^12: good to 1e-9 up to pi/2.
  double s = 1.0, c = 1.0;
  for (int n = 13; n >= 3; n -= 2) s = 1.0 - x2 / ((n - 1) * n) * s;
  for (int n = 12; n >= 2; n -= 2) c = 1.0 - x2 / ((n - 1) * n) * c;
  return {static_cast<float>(x * s), static_cast<float>(c)};
}

glm::quat YawFacing(glm::vec2 heading) {
  const float length = std::sqrt(heading.x * heading.x + heading.y * heading.y);
  const float sine = heading.x / length, cosine = heading.y / length;
  // Half the angle: cos(a/2) >= 0 for a in (-pi, pi], as an angle-axis turn gives it.
  const float half_cos = std::sqrt(std::max(0.0f, (1.0f + cosine) * 0.5f));
  float half_sin = std::sqrt(std::max(0.0f, (1.0f - cosine) * 0.5f));
  if (sine < 0.0f) half_sin = -half_sin;
  return glm::normalize(glm::quat(half_cos, 0.0f, half_sin, 0.0f));
}

}  // namespace engine::portable
