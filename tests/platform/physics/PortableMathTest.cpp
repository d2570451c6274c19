/*
 * Compares the engine's own arctangent, sine/cosine and yaw functions with the C library over
 * sweeps of angles and values. The tests share no state and run in any order. Failure messages
 * print the input, so a bad point in a sweep can be found at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/physics/PortableMath.h"

namespace {

namespace portable = engine::portable;

// Within a few float ulps of the C library, at every quadrant's edges and between them.
TEST(PortableMath, Atan2AgreesWithTheLibraryRoundTheCircle) {
  for (int step = -180; step <= 180; ++step) {
    // The 0.37 degree offset keeps the sweep off the axes. The last step, 180.37, lies past half a
    // turn, so both functions must wrap it to about -179.63.
    const float angle = glm::radians(static_cast<float>(step) + 0.37f);
    for (float radius : {1e-3f, 0.5f, 7.0f, 3000.0f}) {
      const float y = radius * std::sin(angle), x = radius * std::cos(angle);
      EXPECT_NEAR(portable::Atan2(y, x), std::atan2(y, x), 1e-6f) << y << ", " << x;
    }
  }
  // Exact axis directions, y before x as in atan2; the origin must give 0.
  struct Axis {
    float y, x, angle;
  };
  for (const Axis& axis :
       {Axis{0, 1, 0}, Axis{1, 0, glm::half_pi<float>()}, Axis{0, -1, glm::pi<float>()},
        Axis{-1, 0, -glm::half_pi<float>()}, Axis{0, 0, 0}}) {
    EXPECT_FLOAT_EQ(portable::Atan2(axis.y, axis.x), axis.angle) << axis.y << ", " << axis.x;
  }
}

TEST(PortableMath, AtanAgreesWithTheLibraryNearAndFar) {
  for (float x : {-1e4f, -30.0f, -1.0f, -0.999f, -0.3f, -1e-5f, 0.0f, 1e-5f, 0.2f, 0.9999f, 1.0f,
                  1.0001f, 4.0f, 1e4f}) {
    EXPECT_NEAR(portable::Atan(x), std::atan(x), 1e-6f) << x;
  }
}

TEST(PortableMath, SinCosOfATurnStepUpToAQuarterTurn) {
  for (float radians = -glm::half_pi<float>(); radians <= glm::half_pi<float>(); radians += 0.01f) {
    const glm::vec2 sc = portable::SinCosSmall(radians);
    EXPECT_NEAR(sc.x, std::sin(radians), 1e-6f) << radians;
    EXPECT_NEAR(sc.y, std::cos(radians), 1e-6f) << radians;
  }
}

// The same turn an angle-axis yaw gives, whatever the heading's length, behind the bus too.
TEST(PortableMath, YawFacingTurnsPlusZAlongTheHeading) {
  // Steps of 7 from -179 end at 178.
  for (int step = -179; step <= 180; step += 7) {
    const float angle = glm::radians(static_cast<float>(step));
    // Heading x is world X and heading y is world Z: 90 degrees gives (5, 0), expected forward (1,
    // 0, 0).
    const glm::vec2 heading{5.0f * std::sin(angle), 5.0f * std::cos(angle)};
    const glm::vec3 forward = portable::YawFacing(heading) * glm::vec3(0.0f, 0.0f, 1.0f);
    EXPECT_NEAR(forward.x, std::sin(angle), 1e-5f) << step;
    EXPECT_NEAR(forward.z, std::cos(angle), 1e-5f) << step;
    EXPECT_NEAR(forward.y, 0.0f, 1e-6f) << step;
  }
}

}  // namespace
