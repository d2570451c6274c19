/*
 * Turns small scenes into frames and checks what ends up in them: views, viewports, batches and
 * instance counts, without a graphics context. World objects go through scene.Build into
 * scene.frame, which the tests read directly or hand to a NullRenderer for its draw statistics.
 * The scene starts with a ground, a bus and a main camera, and the expected counts include those
 * two objects. The particle tests at the end use a bare TestWorld and step its time instead of
 * building frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>
#include <vector>

#include "RenderScene.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticlePreset.h"
#include "platform/ui/SafeArea.h"

namespace engine {
namespace {

// Adds up the objects over a view's batches. The number of batches says how many draws there are,
// not how many objects survived masks and culling.
size_t Instances(const RenderView& view) {
  size_t count = 0;
  for (const DrawBatch& batch : view.batches) count += batch.instances.size();
  return count;
}

TEST(FrameBuilderTest, SameModelIsOneDrawCallHoweverManyCopies) {
  RenderScene scene;
  for (int i = 0; i < 50; ++i) {
    GameObject& car = scene.test.world.CreateObject("Car");
    car.transform().SetLocalPosition({-20 - static_cast<float>(i) * 5, 0, 0});  // in view
    scene.Draw(car, "car", {0.2f, 0.3f, 0.9f, 1});
  }
  NullRenderer renderer;
  scene.Build(renderer.width(), renderer.height());
  renderer.Draw(scene.frame);
  // ground, bus, cars
  EXPECT_EQ(renderer.stats().draw_calls, 3);
  // 50 cars plus ground and bus, although there are just three draws.
  EXPECT_EQ(renderer.stats().instances, 52);
  // A steady scene rebuilt gives the same batches.
  scene.Build(renderer.width(), renderer.height());
  // Still 3 and not 6: neither the rebuilt frame nor the renderer's statistics may pile up on
  // those of the previous round.
  renderer.Draw(scene.frame);
  EXPECT_EQ(renderer.stats().draw_calls, 3);
}

TEST(FrameBuilderTest, CamerasDrawByDepthAndLayerMasksFilter) {
  RenderScene scene;
  Camera& map = scene.AddMinimap();
  map.depth = -1;  // before the main camera now
  scene.Build(1280, 720);
  ASSERT_EQ(scene.frame.views.size(), 2u);
  const RenderView& first = scene.frame.views[0];
  const RenderView& second = scene.frame.views[1];
  // x, y, width and height as fractions of the frame; 0.6 + 0.4 = 1, so the rect ends at the
  // frame's edges.
  EXPECT_EQ(first.viewport, glm::vec4(0.6f, 0.6f, 0.4f, 0.4f));
  EXPECT_EQ(Instances(first), 1u) << "the minimap sees only the marker";
  EXPECT_EQ(Instances(second), 2u) << "the main camera sees ground and bus, not the marker";
}

// A notch on the right and rounded corners above: the minimap, a piece of the interface, moves
// inside what the screen leaves; the main view still fills the whole screen.
TEST(FrameBuilderTest, TheMinimapKeepsClearOfTheNotchAndTheMainViewFillsTheScreen) {
  RenderScene scene;
  scene.AddMinimap();
  // The second value takes 5% off the top and the third 10% off the right. The world's services
  // keep a pointer to this local, so it has to live through the Build below.
  const SafeArea area{0.0f, 0.05f, 0.1f, 0.0f};
  scene.test.world.mutable_services().safeArea = &area;
  scene.Build(1280, 720);
  ASSERT_EQ(scene.frame.views.size(), 2u);
  for (const RenderView& view : scene.frame.views) {
    if (view.viewport == glm::vec4(0, 0, 1, 1)) continue;  // the main view
    // Position and size both shrink by the share of the screen that is left: 0.54 + 0.36 = 0.9
    // across and 0.57 + 0.38 = 0.95 up, exactly the edges of the clear area.
    EXPECT_FLOAT_EQ(view.viewport.x, 0.6f * 0.9f);
    EXPECT_FLOAT_EQ(view.viewport.y, 0.6f * 0.95f);
    EXPECT_FLOAT_EQ(view.viewport.z, 0.4f * 0.9f);
    EXPECT_FLOAT_EQ(view.viewport.w, 0.4f * 0.95f);
    EXPECT_LE(view.viewport.x + view.viewport.z, 0.9f + 1e-6f) << "clear of the notch";
    EXPECT_LE(view.viewport.y + view.viewport.w, 0.95f + 1e-6f) << "clear of the corners";
  }
  // The loop skips full-screen views, so it would also pass if the minimap had wrongly become one.
  // Exactly one such view proves that the minimap was really checked.
  EXPECT_EQ(std::count_if(scene.frame.views.begin(), scene.frame.views.end(),
                          [](const RenderView& v) { return v.viewport == glm::vec4(0, 0, 1, 1); }),
            1);
}

TEST(FrameBuilderTest, HiddenOrInactiveThingsAreLeftOut) {
  RenderScene scene;
  GameObject& spare = scene.test.world.CreateObject("SpareCamera");
  spare.AddComponent<Camera>().active = false;
  scene.test.world.FindByName("Bus")->SetActive(false);
  // A model name that cannot be found adds no instance and must not stop the rest of the frame
  // from being built.
  MeshRenderer& broken = scene.Draw(scene.test.world.CreateObject("Broken"), "no_such_model");
  scene.Build(640, 480);
  ASSERT_EQ(scene.frame.views.size(), 1u);
  EXPECT_EQ(Instances(scene.frame.views[0]), 1u) << "only the ground";
  broken.SetEnabled(false);
  // A far plane of 0 keeps the view in the frame but marks it as drawing no geometry.
  scene.camera->farClipPlane = 0;
  scene.Build(640, 480);
  NullRenderer renderer;
  renderer.Draw(scene.frame);
  EXPECT_FALSE(scene.frame.views[0].draws_geometry);
  EXPECT_EQ(renderer.stats().draw_calls, 0);
}

TEST(FrameBuilderTest, ThingsOutsideTheViewAreCulledButBigOnesReachingInAreNot) {
  RenderScene scene;
  GameObject& behind = scene.test.world.CreateObject("CarBehind");
  behind.transform().SetLocalPosition({30, 0, 0});  // the camera at x=9 looks towards -x
  scene.Draw(behind, "car");
  GameObject& aside = scene.test.world.CreateObject("BuildingAside");
  aside.transform().SetLocalPosition({0, 0, 40});  // far off to the side, its corner in view
  // The widened footprint is what reaches into view; culling by the centre point alone would drop
  // the building.
  aside.transform().SetLocalScale({12, 1, 12});
  scene.Draw(aside, "building");
  scene.Build(640, 480);
  EXPECT_EQ(Instances(scene.frame.views[0]), 3u) << "ground, bus and the wide building";
}

TEST(FrameBuilderTest, AspectFollowsTheCameraRect) {
  RenderScene scene;
  // Half of 1000 pixels wide and the full 500 high, so the aspect must come from the rect and not
  // from the 2:1 frame.
  scene.camera->rect = {0, 0, 0.5f, 1};
  scene.Build(1000, 500);
  const glm::mat4& p = scene.frame.views[0].projection;
  // A perspective matrix holds 1/(aspect*tan) and 1/tan: their ratio is the aspect.
  EXPECT_NEAR(p[1][1] / p[0][0], 1.0f, 1e-5) << "a 500x500 pixel rect is square";
}

TEST(FrameBuilderTest, LinesAndParticlesJoinTheBatches) {
  RenderScene scene;
  GameObject& route = scene.test.world.CreateObject("Route");
  auto& line = route.AddComponent<LineRenderer>();
  // Three points make two segments and three joints, counted in the sum below.
  line.positions = {{0, 0, 0}, {-10, 0, 0}, {-10, 0, 10}};
  GameObject& boom = scene.test.world.CreateObject("Boom");
  {
    World::BuildScope building(scene.test.world);
    boom.AddComponent<ParticleEmitter>().preset = "explosion";
  }
  scene.test.world.WakeScene({&boom});
  scene.Build(640, 480);
  NullRenderer renderer;
  renderer.Draw(scene.frame);
  // ground, bus, line segments (boxes), line joints (discs), explosion (spheres)
  EXPECT_EQ(renderer.stats().draw_calls, 5);
  // Ground and bus, two segments, three joints and 60 explosion particles: 67 instances.
  EXPECT_EQ(renderer.stats().instances, 2 + 2 + 3 + 60);
}

// Creates an emitter whose preset is already set when WakeScene starts it, so a burst is out
// before any frame runs. The world owns the emitter; the reference must not be used after the
// TestWorld is gone.
ParticleEmitter& MakeEmitter(TestWorld& test, const char* preset) {
  GameObject& object = test.world.CreateObject(preset);
  ParticleEmitter* emitter = nullptr;
  {
    World::BuildScope building(test.world);
    emitter = &object.AddComponent<ParticleEmitter>();
    emitter->preset = preset;
  }
  test.world.WakeScene({&object});
  return *emitter;
}

TEST(ParticleEmitterTest, BurstsDieOutAndLoopsKeepGoing) {
  TestWorld test;
  ParticleEmitter& sparks = MakeEmitter(test, "sparks");
  ParticleEmitter& smoke = MakeEmitter(test, "smoke");
  EXPECT_EQ(sparks.particles().size(), 30u);
  test.Seconds(1);  // longer than any spark lives
  EXPECT_TRUE(sparks.particles().empty());
  EXPECT_FALSE(sparks.playing());
  EXPECT_GT(smoke.particles().size(), 10u);
  // Stopping ends the supply, while particles already in the air live out their time; 2.5 seconds
  // must be enough for the last of them.
  smoke.Stop();
  test.Seconds(2.5);
  EXPECT_TRUE(smoke.particles().empty());
}

// Confetti is thrown up, falls and slows in the air. Where a piece is after a second is where
// the air and gravity take it, stepped finely, whatever the frame rate.
TEST(ParticleEmitterTest, ParticlesFlyTheSamePathAtAnyFrameRate) {
  // Runs one simulated second in fps equal frames and returns where the pieces are, together with
  // a finely stepped reference for the first one. Comparing two runs index by index relies on both
  // worlds launching the same pieces in the same order.
  auto fly = [](int fps) {
    TestWorld test;
    ParticleEmitter& confetti = MakeEmitter(test, "confetti");
    for (int i = 0; i < fps; ++i) test.world.Frame(1.0 / fps, 1.0 / fps);
    std::vector<glm::vec3> at;
    for (const auto& particle : confetti.particles()) at.push_back(confetti.PositionOf(particle));
    const ParticlePreset& p = *confetti.settings();
    const ParticleEmitter::Particle& first = confetti.particles().front();
    // Starts from the launch state, so origin and velocity must still hold the launch values after
    // the second has been simulated.
    glm::vec3 x = first.origin, v = first.velocity;  // one piece, in 10 000 small steps
    for (int i = 0; i < 10000; ++i) {
      // Velocity is updated before position, 10 000 times 0.0001 s, which makes one second. Such
      // stepping has a small error of its own, hence the looser 2e-3 limit against it than the
      // 1e-4 between frame rates.
      v += (glm::vec3(0, -p.gravity, 0) - p.drag * v) * 1e-4f;
      x += v * 1e-4f;
    }
    return std::pair{at, x};
  };
  const auto [slow, stepped] = fly(30);
  const auto [fast, unused] = fly(120);
  ASSERT_EQ(slow.size(), 120u);
  ASSERT_EQ(fast.size(), slow.size());
  for (size_t i = 0; i < slow.size(); ++i) EXPECT_LT(glm::distance(slow[i], fast[i]), 1e-4f);
  EXPECT_LT(glm::distance(slow.front(), stepped), 2e-3f);
}

}  // namespace
}  // namespace engine
