/*
 * Folds numbers, text and the motion of rigid bodies into one running 64-bit FNV-1a hash, so the
 * order of calls matters as much as the values.
 */
#include "platform/physics/StateHash.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace engine {

void StateHash::Mix(uint64_t word) {
  // Low byte first by shifting, so the machine's byte order does not matter.
  for (int byte = 0; byte < 8; ++byte) {
    hash_ = (hash_ ^ ((word >> (8 * byte)) & 0xFF)) * 1099511628211ull;
  }
}

void StateHash::Add(double value) {
  // Not-a-number and infinities hash as one marker each instead of an undefined rounding.
  if (std::isnan(value)) return Mix(0x7FF8000000000001ull);
  if (std::isinf(value)) return Mix(value > 0 ? 0x7FF0000000000001ull : 0xFFF0000000000001ull);
  // Rounds to whole quanta; 0.0 and -0.0 hash alike.
  Mix(static_cast<uint64_t>(std::llround(value / kQuantum)));
}

void StateHash::Add(std::string_view text) {
  // The length goes first so that "ab", "c" and "a", "bc" feed different bytes.
  Mix(text.size());
  for (char c : text) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
}

// Bodies mix in AllComponents order; one without a Bullet body adds its stored velocities.
void StateHash::AddBodies(const World& world) {
  for (const Component* component : world.AllComponents()) {
    const auto* body = dynamic_cast<const Rigidbody*>(component);
    if (!body) continue;
    const Transform& pose = body->gameObject().transform();
    const glm::vec3 p = pose.position();
    const glm::quat q = pose.rotation();
    const glm::vec3 v = body->velocity();
    const glm::vec3 w = body->angularVelocity();
    for (float part : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z}) {
      Add(part);
    }
  }
}

std::string StateHash::Hex() const { return fmt::format("{:016x}", hash_); }

}  // namespace engine
