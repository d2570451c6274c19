/*
 * Gathers what the world can draw into one list of world-space items, then sorts that list into
 * batches once for each camera. The Collect methods must run before FillBatches, which only reads
 * items_ and applies the camera's layers and frustum. Items hold plain pointers to meshes and
 * textures owned elsewhere, so the list is rebuilt on each Build. A batch is a mesh, a texture and
 * the unlit flag, with one instance per visible item.
 */
#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/render/Camera.h"
#include "platform/render/LayerMask.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelLibrary.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/ParticlePreset.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/scene/World.h"

namespace engine {
namespace {

constexpr float kLineLift = 0.03f;       // metres above the points: no fighting with the road
constexpr float kLineThickness = 0.02f;  // metres

// Recurses to the root and applies the parents' matrices from the left. With a parent at x = 10
// scaled by 2, a child at local x = 3 lands at 10 + 2 * 3 = 16.
glm::mat4 WorldMatrix(const GameObject& object) {
  const Transform& t = object.transform();
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) *
                          glm::mat4_cast(t.localRotation()) *
                          glm::scale(glm::mat4(1.0f), t.localScale());
  return object.parent() ? WorldMatrix(*object.parent()) * local : local;
}

glm::vec4 Rgba(const Color& c) { return {c.r, c.g, c.b, c.a}; }

bool Drawn(const Component& component) { return component.isActiveAndEnabled(); }

// The six planes of a view's frustum, pointing inwards, from its view-projection matrix.
struct Frustum {
  glm::vec4 planes[6];

  explicit Frustum(const glm::mat4& m) {
    // glm indexes the column first, so a row is gathered across the four columns. A point is
    // inside when -w <= x <= w, and likewise for y and z; each bound gives one plane, such as row3
    // + row0 for the left side.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    const glm::vec4 raw[6] = {row3 + row0, row3 - row0, row3 + row1,
                              row3 - row1, row3 + row2, row3 - row2};
    // Dividing by the normal's length makes the plane equation a distance in world units, which
    // Sees can compare with a radius.
    for (int i = 0; i < 6; ++i) planes[i] = raw[i] / glm::length(glm::vec3(raw[i]));
  }
  // Rejects a sphere only when it lies wholly behind one plane. With radius 2, a centre 1.5
  // outside is kept and one 2.5 outside is dropped. A sphere near a corner can pass without being
  // visible, which costs a draw but loses nothing on screen.
  bool Sees(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& plane : planes) {
      if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
  }
};

// The instance's bounding sphere radius: the mesh's, times the largest axis scale.
float BoundRadius(const Mesh& mesh, const glm::mat4& model) {
  // The first three columns are the scaled axes. Their squared lengths are compared so that one
  // square root is enough: scales of 1, 3 and 2 give 9, hence a factor of 3.
  const float largest = std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                  glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                  glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))});
  return mesh.radius * std::sqrt(largest);
}

}  // namespace

size_t FrameBuilder::KeyHash::operator()(const BatchKey& k) const {
  const size_t a = std::hash<const void*>()(k.mesh);
  const size_t b = std::hash<const void*>()(k.texture);
  // Must use only fields that operator== compares, so that equal keys hash alike. A collision
  // costs time but never merges two batches.
  return a ^ (b * 31) ^ (k.unlit ? 0x9e3779b9u : 0u);
}

FrameBuilder::FrameBuilder(ModelLibrary& models, TextureLibrary& textures)
    : models_(models), textures_(textures) {}

void FrameBuilder::Build(const World& world, int width, int height, RenderFrame& frame) {
  items_.clear();
  CollectMeshes(world);
  CollectTerrains(world);
  CollectLines(world);
  CollectParticles(world);
  const SceneLighting scene = SceneLighting::Collect(world);

  std::vector<const Camera*> cameras;
  for (const Camera* camera : world.ComponentsOfType<Camera>()) {
    if (Drawn(*camera) && camera->active) cameras.push_back(camera);
  }
  // Stable, so cameras of equal depth keep the order the world lists them in.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  if (cameras.empty()) {
    // No camera: a black frame, so the overlays never sit on the last scene's leftovers.
    frame.views.resize(1);
    frame.views[0] = RenderView{};
    frame.views[0].draws_geometry = false;
    return;
  }
  frame.views.resize(cameras.size());
  for (size_t i = 0; i < cameras.size(); ++i) {
    // Keep the old view's batch storage: a steady scene allocates nothing per frame.
    std::vector<DrawBatch> batches = std::move(frame.views[i].batches);
    frame.views[i] = CameraView(*cameras[i], width, height, scene);
    frame.views[i].batches = std::move(batches);
    const uint32_t mask = LayerMaskOf(cameras[i]->cullingMask, cameras[i]->excludeLayers);
    // A zero mask matches no item, but the call is still needed: it clears the batches carried
    // over from the last frame.
    FillBatches(frame.views[i].draws_geometry ? mask : 0, frame.views[i]);
  }
}

void FrameBuilder::CollectMeshes(const World& world) {
  for (MeshRenderer* renderer : world.ComponentsOfType<MeshRenderer>()) {
    if (!Drawn(*renderer)) continue;
    const Mesh* mesh = renderer->ResolvedMesh(models_);
    if (!mesh) continue;
    const GameObject& object = renderer->gameObject();
    const glm::mat4 model = WorldMatrix(object);
    items_.push_back({mesh,
                      renderer->ResolvedTexture(textures_),
                      renderer->unlit,
                      LayerBit(object.layer()),
                      BoundRadius(*mesh, model),
                      {model, Rgba(renderer->color)}});
  }
}

void FrameBuilder::CollectTerrains(const World& world) {
  for (TerrainRenderer* terrain : world.ComponentsOfType<TerrainRenderer>()) {
    if (!Drawn(*terrain)) continue;
    const Mesh* mesh = terrain->BuiltMesh();
    if (!mesh) continue;
    const GameObject& object = terrain->gameObject();
    const glm::mat4 model = WorldMatrix(object);
    items_.push_back({mesh,
                      nullptr,
                      false,
                      LayerBit(object.layer()),
                      BoundRadius(*mesh, model),
                      {model, glm::vec4(1.0f)}});
  }
}

void FrameBuilder::CollectLines(const World& world) {
  const Mesh* box = models_.MeshOf("box");
  const Mesh* joint = models_.MeshOf("cylinder");
  for (const LineRenderer* line : world.ComponentsOfType<LineRenderer>()) {
    if (!Drawn(*line) || line->positions.empty()) continue;
    const GameObject& object = line->gameObject();
    // World-space points are used as they stand; others follow the object's position, rotation and
    // scale.
    const glm::mat4 to_world = line->useWorldSpace ? glm::mat4(1.0f) : WorldMatrix(object);
    const uint32_t layer = LayerBit(object.layer());
    const glm::vec4 color = Rgba(line->color);
    glm::vec3 previous{};
    for (size_t i = 0; i < line->positions.size(); ++i) {
      // The lift is added after the transform, so it stays straight up and the same height however
      // the object is turned or scaled.
      const glm::vec3 point =
          glm::vec3(to_world * glm::vec4(line->positions[i], 1.0f)) + glm::vec3(0, kLineLift, 0);
      // A round joint at each point hides the gaps where segments turn.
      const glm::mat4 disc = glm::scale(glm::translate(glm::mat4(1.0f), point),
                                        {line->width, kLineThickness, line->width});
      items_.push_back({joint, nullptr, true, layer, BoundRadius(*joint, disc), {disc, color}});
      if (i > 0) {
        const glm::vec3 along = point - previous;
        const float length = std::sqrt(along.x * along.x + along.z * along.z);
        // A repeated point, or one straight above the last, has no heading and gets no segment.
        // Its joint is already in the list.
        if (length > 1e-4f) {
          const float heading = std::atan2(along.x, along.z);
          const float climb = std::atan2(-along.y, length);
          // Applied right to left: stretch along Z, tilt, turn, then move to the midpoint. For a
          // step of (3, 0, 4) the Z scale is 5, the heading about 37 degrees and the climb 0. The
          // climb is negative for a rising line because a positive turn about X tips +Z down.
          const glm::mat4 segment =
              glm::translate(glm::mat4(1.0f), (point + previous) * 0.5f) *
              glm::rotate(glm::mat4(1.0f), heading, {0, 1, 0}) *
              glm::rotate(glm::mat4(1.0f), climb, {1, 0, 0}) *
              glm::scale(glm::mat4(1.0f), {line->width, kLineThickness, glm::length(along)});
          items_.push_back(
              {box, nullptr, true, layer, BoundRadius(*box, segment), {segment, color}});
        }
      }
      previous = point;
    }
  }
}

void FrameBuilder::CollectParticles(const World& world) {
  for (const ParticleEmitter* emitter : world.ComponentsOfType<ParticleEmitter>()) {
    const ParticlePreset* preset = emitter->settings();
    if (!Drawn(*emitter) || !preset || emitter->particles().empty()) continue;
    const Mesh* mesh = models_.MeshOf(preset->shape);
    const uint32_t layer = LayerBit(emitter->gameObject().layer());
    for (const ParticleEmitter::Particle& particle : emitter->particles()) {
      // The emitter's own matrix is not applied here, so PositionOf has to give a world position.
      const glm::mat4 model =
          glm::scale(glm::translate(glm::mat4(1.0f), emitter->PositionOf(particle)),
                     emitter->SizeOf(particle));
      items_.push_back({mesh,
                        nullptr,
                        preset->unlit,
                        layer,
                        BoundRadius(*mesh, model),
                        {model, Rgba(particle.color)}});
    }
  }
}

void FrameBuilder::FillBatches(uint32_t mask, RenderView& view) {
  // Clearing keeps each list's capacity for reuse. The slots themselves are handed out afresh, in
  // the order their keys first turn up.
  for (DrawBatch& batch : view.batches) batch.instances.clear();
  batch_index_.clear();
  size_t used = 0;
  // Built from projection times view, so the planes are in world space like the items' centres.
  const Frustum frustum(view.projection * view.view);
  for (const Item& item : items_) {
    if (!(item.layer & mask)) continue;
    // Column 3 is the translation: the instance's origin, which the bounding sphere is centred on.
    if (!frustum.Sees(glm::vec3(item.instance.model[3]), item.radius)) continue;
    const BatchKey key{item.mesh, item.texture, item.unlit};
    // Does the lookup and the insert in one step, offering the next free slot. For a bus, a house
    // and another bus of the same mesh and texture, the slots are 0, 1 and 0, and used ends at 2.
    auto [slot, fresh] = batch_index_.try_emplace(key, used);
    if (fresh) {
      if (used == view.batches.size()) view.batches.emplace_back();
      DrawBatch& batch = view.batches[used++];
      // A reused slot may have held another mesh last frame, so all three key fields are written
      // again.
      batch.mesh = item.mesh;
      batch.texture = item.texture;
      batch.unlit = item.unlit;
    }
    view.batches[slot->second].instances.push_back(item.instance);
  }
  // Drops slots left from a fuller frame: with five before and two now, the last three go, along
  // with their storage.
  view.batches.resize(used);
}

}  // namespace engine
