/*
 * Checks how a world finds its objects and how hierarchy changes carry through to transforms and
 * active state. Tests build small trees in a fresh TestWorld and compare against hand-worked
 * results. The long random test instead compares each pose the engine returns with one recomputed
 * from local values, which exposes a kept pose that was not refreshed after a change above it.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <random>
#include <vector>

#include "TestWorld.h"

namespace {

// Compares each axis on its own with a tolerance of 1e-4, since rotations leave small float
// errors.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(WorldTest, FindsByNameTagAndPathSkippingHiddenUnlessAsked) {
  TestWorld t;
  engine::GameObject& a = t.world.CreateObject("A");
  engine::GameObject& b = t.world.CreateObject("B", &a);
  engine::GameObject& c = t.world.CreateObject("C", &a);
  b.set_tag("coin");
  c.set_tag("coin");
  c.SetActive(false);
  EXPECT_EQ(t.world.FindByName("B"), &b);
  EXPECT_EQ(t.world.FindByName("C"), nullptr);
  EXPECT_EQ(t.world.FindByName("C", true), &c);
  // C carries the tag too but is hidden, so B alone is returned.
  EXPECT_EQ(t.world.FindAllWithTag("coin"), std::vector<engine::GameObject*>{&b});
  // Unlike the name search, a path reaches a hidden object without being asked to.
  EXPECT_EQ(t.world.FindByPath("A/C"), &c);
  EXPECT_EQ(t.world.FindByPath("A/D"), nullptr);
  EXPECT_EQ(c.Path(), "A/C");
  // Child indexes start at 0 and follow creation order, hidden children included.
  EXPECT_EQ(a.child(1), &c);
}

TEST(WorldTest, WorldAndLocalTransformsFollowTheParent) {
  TestWorld t;
  engine::GameObject& parent = t.world.CreateObject("Parent");
  engine::GameObject& child = t.world.CreateObject("Child", &parent);
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(glm::vec3(2));
  child.transform().SetLocalPosition({0, 0, 1});
  // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
  EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(Near(parent.transform().forward(), {1, 0, 0}));

  // SetPosition takes a world position, so the parent's pose has to be undone: the offset (0, 0,
  // 4) turned back by 90 degrees and halved is a local (-2, 0, 0).
  child.transform().SetPosition({10, 0, 4});
  EXPECT_TRUE(Near(child.transform().position(), {10, 0, 4}));
  child.SetParent(nullptr);
  EXPECT_TRUE(Near(child.transform().position(), {10, 0, 4})) << "reparenting keeps the pose";
  EXPECT_TRUE(Near(parent.transform().localEulerAngles(), {0, 90, 0}));
}

// The world pose from the locals up the chain, worked out afresh.
glm::vec3 FreshPosition(const engine::GameObject& object) {
  // Start in the object's own local space and climb to the root. At each parent the point is
  // scaled, then rotated, then offset; another order would give a different pose.
  glm::vec3 at = object.transform().localPosition();
  for (const engine::GameObject* up = object.parent(); up; up = up->parent()) {
    const engine::Transform& t = up->transform();
    at = t.localPosition() + t.localRotation() * (t.localScale() * at);
  }
  return at;
}

// Kept poses must follow every change above them: moves, turns and scales at any depth, with
// reads in between at any depth, reparenting, and objects added under a pose already kept.
TEST(WorldTest, KeptWorldPosesFollowEveryChangeAbove) {
  TestWorld t;
  std::vector<engine::GameObject*> objects{&t.world.CreateObject("Root")};
  // The fixed seed repeats the same run each time, so the step number in a failure message leads
  // back to the same edit.
  std::minstd_rand random(7);
  auto pick = [&] { return objects[random() % objects.size()]; };
  auto any = [&](float range) {
    return std::uniform_real_distribution<float>(-range, range)(random);
  };
  for (int step = 0; step < 2000; ++step) {
    engine::GameObject& object = *pick();
    switch (random() % 6) {
      case 0:
        // Twelve objects are enough for deep chains while keeping each one likely to be picked
        // again.
        if (objects.size() < 12) objects.push_back(&t.world.CreateObject("O", &object));
        break;
      case 1:
        object.transform().SetLocalPosition({any(5), any(5), any(5)});
        break;
      case 2:
        object.transform().SetLocalEulerAngles({any(180), any(180), any(180)});
        break;
      case 3:
        // The factor stays between 0.5 and 1.5, so no scale reaches zero, and it is equal on all
        // axes.
        object.transform().SetLocalScale(glm::vec3(1.0f + any(0.5f)));
        break;
      case 4:
        // About one move in four goes to the root. Otherwise the pick may be the object itself or
        // one of its descendants, and poses must still agree after such a request.
        object.SetParent(random() % 4 == 0 ? nullptr : pick(), random() % 2 == 0);
        break;
      default:
        break;  // a read only
    }
    // Reading just two random objects per step leaves some poses read recently and others long
    // unread, the mixture in which a missed refresh would show.
    for (int read = 0; read < 2; ++read) {
      const engine::GameObject& seen = *pick();
      ASSERT_LT(glm::distance(seen.transform().position(), FreshPosition(seen)), 1e-3f)
          << "step " << step << ", " << seen.Path();
    }
  }
}

TEST(WorldTest, AnObjectCannotBecomeItsOwnDescendant) {
  TestWorld t;
  engine::GameObject& a = t.world.CreateObject("A");
  engine::GameObject& b = t.world.CreateObject("B", &a);
  // The request would close a loop, so both parent links must stay as they were.
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST(WorldTest, MovingUnderAHiddenParentHidesTheObject) {
  TestWorld t;
  RegisterProbe();
  engine::GameObject& hidden = t.world.CreateObject("Hidden");
  hidden.SetActive(false);
  engine::GameObject& object = t.world.CreateObject("O");
  Probe& probe = object.AddComponent<Probe>();
  // The probe was added while its object was visible; the move alone has to make it inactive, with
  // no SetActive call on the object.
  object.SetParent(&hidden);
  EXPECT_FALSE(probe.isActiveAndEnabled());
}

}  // namespace
