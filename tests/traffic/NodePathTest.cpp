// The point list a node path is turned into, the speed bands, and how nodes join and leave.
#include <glm/geometric.hpp>

#include "traffic/PathFixture.h"
#include "traffic/PathRules.h"

namespace {

// Checks how a CarPath turns its nodes into a point list, which arrival radius and turn rate
// follow from the nodes' average speed, and how node lists and neighbour links are mended when
// nodes come and go. The fixture's Build writes the links and curve ends itself, and a following
// Steps(1) lets the components do their start-up work, so path settings are changed between the
// two. The band test needs no scene and calls pathrules directly. Positions worked out by
// arithmetic are compared within this slack, copied ones exactly.
constexpr float kExact = 1e-5f;

// Compares axis by axis, so the slack bounds each coordinate and not the distance, and a failure
// shows which axis is off.
void ExpectNear(const glm::vec3& got, const glm::vec3& want, float slack = kExact) {
  EXPECT_NEAR(got.x, want.x, slack);
  EXPECT_NEAR(got.y, want.y, slack);
  EXPECT_NEAR(got.z, want.z, slack);
}

using NodePointList = PathFixture;

TEST_F(NodePointList, FewerThanTwoNodesBuildThePointsButDoNotFollow) {
  Vehicle one = Build({{{3, 0, 4}, 30.0f}});
  Vehicle none = Build({});
  // Neither 0.7 nor 66 is a value from the speed bands, so tuning by any band would show up in the
  // checks below.
  none.path->NodeThreshold = 0.7f;
  none.path->RotationSpeed = 66.0f;
  Steps(1);
  ASSERT_EQ(one.path->points.size(), 1u);
  ExpectNear(one.path->points[0], {3, 0, 4});
  EXPECT_EQ(Running(one), 0u);
  EXPECT_TRUE(none.path->points.empty());
  EXPECT_EQ(Running(none), 0u);
  EXPECT_TRUE(Logged("Too few nodes to follow"));
  // No average speed: the tuning is left alone.
  EXPECT_FLOAT_EQ(none.path->NodeThreshold, 0.7f);
  EXPECT_FLOAT_EQ(none.path->RotationSpeed, 66.0f);
}

TEST_F(NodePointList, ACurveNodeAddsItsHundredArcSamplesInsteadOfItself) {
  Vehicle v = Build({{{0, 0, 0}}, {{0, 0, 20}, 10.0f, true}, {{20, 0, 20}}}, false);
  Steps(1);
  const NodeScript& corner = *v.nodes[1];
  // The default entry and exit distances are 2, so the arc starts 2 short of the corner at z = 18
  // and ends 2 beyond it at x = 2.
  ExpectNear(corner.CurveStartPoint, {0, 0, 18});
  ExpectNear(corner.CurveEndPoint, {2, 0, 20});
  const auto& points = v.path->points;
  // One plain node, 100 arc samples and another plain node make 102 points; the corner itself is
  // not among them.
  ASSERT_EQ(points.size(), 102u);
  ExpectNear(points[0], {0, 0, 0});
  EXPECT_EQ(points[1], corner.CurveStartPoint);
  EXPECT_EQ(points[100], corner.CurveEndPoint);
  ExpectNear(points[101], {20, 0, 20});
  for (size_t i = 1; i <= 100; ++i) {
    EXPECT_FALSE(pathrules::SamePoint(points[i], {0, 0, 20})) << "sample " << i;
  }
  // Halfway along the arc: a quarter of each end and half the corner.
  const glm::vec3 mid =
      0.25f * corner.CurveStartPoint + 0.5f * glm::vec3(0, 0, 20) + 0.25f * corner.CurveEndPoint;
  // With the samples counted from 0 to 99, the middle falls between points[50] and points[51], so
  // points[50] may be slightly off the midpoint. The value is only printed on failure.
  const float t = 49.5f / 99.0f;
  EXPECT_LT(glm::distance(points[50], mid), 0.05f) << t;
}

TEST_F(NodePointList, AnArcWhoseEntryReachesTheNodeBeforeStartsExactlyThere) {
  NodeDef corner{{0, 0, 20}, 10.0f, true};
  // The node before is only 5 away, so an entry of 50 is cut back to that node instead of running
  // past it. The exit of 3 fits within the 20 to the next node and is kept.
  corner.entry = 50.0f;
  corner.exit = 3.0f;
  Vehicle v = Build({{{0, 0, 15}}, corner, {{20, 0, 20}}}, false);
  EXPECT_EQ(v.nodes[1]->CurveStartPoint, glm::vec3(0, 0, 15));
  ExpectNear(v.nodes[1]->CurveEndPoint, {3, 0, 20});
  // An arc needs a node after it.
  v.nodes[1]->AftNode = {};
  v.nodes[1]->UpdateCurvePoints();
  EXPECT_TRUE(Logged("There must be another node after the curve node"));
  // Same place as its neighbour: the arc starts on the neighbour too.
  EXPECT_EQ(pathrules::ArcEnd({1, 2, 3}, {1, 2, 3}, 2.0f), glm::vec3(1, 2, 3));
}

TEST_F(NodePointList, ReversedDirectionsPutTheLastPointFirst) {
  Vehicle v = Build({{{0, 0, 0}}, {{0, 0, 20}, 10.0f, true}, {{20, 0, 20}}}, false);
  // Set before the first step, because that is when the points are built.
  v.path->ReverseDirections = true;
  Steps(1);
  const auto& points = v.path->points;
  ASSERT_EQ(points.size(), 102u);
  ExpectNear(points.front(), {20, 0, 20});
  // The arc is reversed along with the list: its end is now met first and its start last.
  EXPECT_EQ(points[1], v.nodes[1]->CurveEndPoint);
  EXPECT_EQ(points[100], v.nodes[1]->CurveStartPoint);
  ExpectNear(points.back(), {0, 0, 0});
}

// One average speed with the radius and rate expected from each table. In these rows the tables
// differ only in the radius, and only for averages from 50 to below 200.
struct BandCase {
  float average;
  float start_radius, start_rate;
  float recalc_radius, recalc_rate;
};

// 0.25 and 50 are the values a path has before any tuning: the 12..20 band leaves them.
const BandCase kBandCases[] = {
    {5.0f, 0.35f, 30.0f, 0.35f, 30.0f},     {11.99f, 0.35f, 30.0f, 0.35f, 30.0f},
    {12.0f, 0.25f, 50.0f, 0.25f, 50.0f},    {19.9f, 0.25f, 50.0f, 0.25f, 50.0f},
    {20.0f, 0.95f, 100.0f, 0.95f, 100.0f},  {49.9f, 0.95f, 100.0f, 0.95f, 100.0f},
    {50.0f, 1.35f, 120.0f, 1.55f, 120.0f},  {75.0f, 1.35f, 120.0f, 1.55f, 120.0f},
    {100.0f, 1.55f, 150.0f, 1.95f, 150.0f}, {150.0f, 1.55f, 150.0f, 1.95f, 150.0f},
    {200.0f, 2.75f, 250.0f, 2.75f, 250.0f}, {299.9f, 2.75f, 250.0f, 2.75f, 250.0f},
    {300.0f, 2.5f, 350.0f, 2.5f, 350.0f},   {1000.0f, 2.5f, 350.0f, 2.5f, 350.0f},
};

TEST(SpeedBands, EachBandStartsAtItsLowerBoundInBothTables) {
  for (const BandCase& c : kBandCases) {
    // Two nodes averaging c.average.
    const std::vector<float> speeds{c.average - 1.0f, c.average + 1.0f};
    // Both start afresh for each row. Carried over, the 0.35 and 30 of the 11.99 row would still
    // be there at 12, a band that writes nothing.
    pathrules::Tuning start{0.25f, 50.0f}, recalc{0.25f, 50.0f};
    pathrules::Tune(pathrules::Table::StartUp, speeds, start);
    pathrules::Tune(pathrules::Table::Recalculation, speeds, recalc);
    EXPECT_FLOAT_EQ(start.NodeThreshold, c.start_radius) << c.average;
    EXPECT_FLOAT_EQ(start.RotationSpeed, c.start_rate) << c.average;
    EXPECT_FLOAT_EQ(recalc.NodeThreshold, c.recalc_radius) << c.average;
    EXPECT_FLOAT_EQ(recalc.RotationSpeed, c.recalc_rate) << c.average;
  }
}

TEST_F(NodePointList, SceneStartTunesByTheStartUpTableARecalculationByTheOther) {
  Vehicle v75 = Build({{{0, 0, 0}, 70.0f}, {{0, 0, 500}, 80.0f}});
  Vehicle v150 = Build({{{50, 0, 0}, 150.0f}, {{50, 0, 500}, 150.0f}});
  Steps(1);
  EXPECT_FLOAT_EQ(v75.path->NodeThreshold, 1.35f);
  EXPECT_FLOAT_EQ(v150.path->NodeThreshold, 1.55f);
  // No step follows before the checks, so the recalculation has to retune within the call itself.
  // An average of 75 moves from a radius of 1.35 to 1.55, while its rate stays at 120.
  v75.path->RecalculatePath();
  v150.path->RecalculatePath();
  EXPECT_FLOAT_EQ(v75.path->NodeThreshold, 1.55f);
  EXPECT_FLOAT_EQ(v75.path->RotationSpeed, 120.0f);
  EXPECT_FLOAT_EQ(v150.path->NodeThreshold, 1.95f);
  EXPECT_FLOAT_EQ(v150.path->RotationSpeed, 150.0f);
  // The recalculation stopped the old sequence and runs exactly one new one.
  EXPECT_EQ(Running(v75), 1u);
}

using NodeLinks = PathFixture;

TEST_F(NodeLinks, DestroyingANodeJoinsItsNeighboursAndDropsOnlyAMatchingSpeedEntry) {
  Vehicle v = Build({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 20}}, {{0, 0, 30}}});
  Steps(1);  // nodes mirror themselves, the vehicle fills its speed entries
  ASSERT_EQ(v.path->NodesProperties.size(), 4u);
  engine::World& w = scene_.world;
  // Node 2's entry no longer matches its mirror: that entry stays.
  v.path->NodesProperties[2].Speed = 99.0f;
  // Two neighbouring nodes go in the same frame, so nodes 0 and 3 have to be joined across both
  // gaps.
  w.Destroy(v.nodes[1]->gameObject());
  w.Destroy(v.nodes[2]->gameObject());
  const engine::ObjectRef first = v.nodes[0]->gameObject().ref();
  const engine::ObjectRef last = v.nodes[3]->gameObject().ref();
  Steps(1);
  EXPECT_EQ(v.path->Nodes, (std::vector<engine::ObjectRef>{first, last}));
  // Node 1's entry still matched and is dropped. Node 2's edited entry stays and slides from index
  // 2 to 1, which leaves three entries for two nodes.
  ASSERT_EQ(v.path->NodesProperties.size(), 3u);
  EXPECT_FLOAT_EQ(v.path->NodesProperties[1].Speed, 99.0f);
  EXPECT_EQ(v.nodes[0]->AftNode, last);
  EXPECT_EQ(v.nodes[3]->BefNode, first);
  // The point list stays as built until a rebuild.
  EXPECT_EQ(v.path->points.size(), 4u);
}

TEST_F(NodeLinks, RemoveNodeOnANodeUnlinksItAtOnce) {
  Vehicle v = Build({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 20}}});
  Steps(1);
  v.nodes[1]->RemoveNode();
  EXPECT_EQ(v.path->Nodes.size(), 2u);
  EXPECT_EQ(v.path->NodesProperties.size(), 2u);
  EXPECT_EQ(v.nodes[0]->AftNode, v.nodes[2]->gameObject().ref());
  EXPECT_EQ(v.nodes[2]->BefNode, v.nodes[0]->gameObject().ref());
  // The node's object is gone after this step, and its going must not take a second node off the
  // list.
  Steps(1);
  EXPECT_EQ(scene_.world.FindByName("Node 1"), nullptr);
  EXPECT_EQ(v.path->Nodes.size(), 2u);
}

TEST_F(NodeLinks, ANodeMissingFromItsVehicleJoinsInAndTheListIsCollectedAgain) {
  Vehicle v = Build({{{0, 0, 0}}, {{0, 0, 10}}, {{0, 0, 20}}}, false);
  // Node 1 keeps its own links and its Car, but the vehicle's list and node 0 now skip it. It has
  // to come back at index 1, between its neighbours, not at the end.
  v.path->Nodes.erase(v.path->Nodes.begin() + 1);
  v.nodes[0]->AftNode = v.nodes[2]->gameObject().ref();
  Steps(1);
  ASSERT_EQ(v.path->Nodes.size(), 3u);
  EXPECT_EQ(v.path->Nodes[1], v.nodes[1]->gameObject().ref());
  EXPECT_EQ(v.nodes[0]->AftNode, v.nodes[1]->gameObject().ref());
}

TEST_F(NodeLinks, AddNodeAndRemoveNodeEditTheEndOfThePath) {
  Vehicle empty = Build({});
  empty.object->transform().SetLocalPosition({5, 0, 5});
  // Build always sets a parent, so it is cleared here to make AddNode create one.
  empty.path->NodeParent = {};
  empty.path->AddNode();
  EXPECT_TRUE(Logged("No Node Parent set, creating one automatically"));
  ASSERT_EQ(empty.path->Nodes.size(), 1u);
  EXPECT_EQ(scene_.world.Resolve(empty.path->NodeParent)->name(), "NodeParent");
  NodeScript* first = empty.path->NodeAt(0);
  EXPECT_EQ(first->transform().position(), glm::vec3(5, 0, 5));
  empty.path->AddNode();
  NodeScript* second = empty.path->NodeAt(1);
  EXPECT_EQ(second->BefNode, first->gameObject().ref());
  EXPECT_EQ(first->AftNode, second->gameObject().ref());
  // Build repeats by default, so the path is a closed loop: with two nodes, each is both the one
  // before and the one after the other.
  EXPECT_EQ(first->BefNode, second->gameObject().ref());
  EXPECT_EQ(second->Car, empty.object->ref());

  Vehicle v = Build({{{0, 0, 0}, 10.0f, true}, {{0, 0, 10}}, {{10, 0, 10}}});
  // The last node goes, which leaves node 0 with a single neighbour to link to.
  v.path->RemoveNode();
  EXPECT_EQ(v.path->Nodes.size(), 2u);
  EXPECT_FALSE(v.nodes[0]->CurvePoint);  // an end node is never a curve node
  v.path->RemoveNode();
  v.path->RemoveNode();
  // Two removals have emptied the path by now. Clearing the log makes sure that the message found
  // comes from the next call.
  engine::log::ClearRecent();
  v.path->RemoveNode();
  EXPECT_TRUE(Logged("No nodes to remove"));
}

}  // namespace
