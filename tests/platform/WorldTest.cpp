#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "TestWorld.h"

namespace {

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
  EXPECT_EQ(t.world.FindAllWithTag("coin"), std::vector<engine::GameObject*>{&b});
  EXPECT_EQ(t.world.FindByPath("A/C"), &c);
  EXPECT_EQ(t.world.FindByPath("A/D"), nullptr);
  EXPECT_EQ(c.Path(), "A/C");
  EXPECT_EQ(a.child(1), &c);
}

TEST(WorldTest, WorldAndLocalTransformsFollowTheParent) {
  TestWorld t;
  engine::GameObject& parent = t.world.CreateObject("Parent");
  engine::GameObject& child = t.world.CreateObject("Child", &parent);
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().localScale = glm::vec3(2);
  child.transform().localPosition = {0, 0, 1};
  // Yaw 90 turns +Z into +X; scale 2 doubles the offset.
  EXPECT_TRUE(Near(child.transform().position(), {12, 0, 0}));
  EXPECT_TRUE(Near(parent.transform().forward(), {1, 0, 0}));

  child.transform().SetPosition({10, 0, 4});
  EXPECT_TRUE(Near(child.transform().position(), {10, 0, 4}));
  child.SetParent(nullptr);
  EXPECT_TRUE(Near(child.transform().position(), {10, 0, 4})) << "reparenting keeps the pose";
  EXPECT_TRUE(Near(parent.transform().localEulerAngles(), {0, 90, 0}));
}

TEST(WorldTest, AnObjectCannotBecomeItsOwnDescendant) {
  TestWorld t;
  engine::GameObject& a = t.world.CreateObject("A");
  engine::GameObject& b = t.world.CreateObject("B", &a);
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
  object.SetParent(&hidden);
  EXPECT_FALSE(probe.isActiveAndEnabled());
}

}  // namespace
