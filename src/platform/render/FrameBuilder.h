#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace engine {

class Camera;
class ModelLibrary;
class TextureLibrary;
class World;
struct SceneLighting;

// Turns the scene into a frame: one view per active camera (by depth), and in each view the
// objects inside its frustum grouped by mesh and texture, so a view costs one draw call per batch
// however many buses, people and houses it shows. Keeps its buffers between frames.
class FrameBuilder {
 public:
  FrameBuilder(ModelLibrary& models, TextureLibrary& textures);
  FrameBuilder(const FrameBuilder&) = delete;
  FrameBuilder& operator=(const FrameBuilder&) = delete;

  // Fills `frame` for a frame of width x height pixels.
  void Build(const World& world, int width, int height, RenderFrame& frame);

 private:
  struct Item {
    const Mesh* mesh;
    const Texture* texture;
    bool unlit;
    uint32_t layer;
    float radius;  // metres: the bounding sphere around the instance's origin
    DrawInstance instance;
  };
  void CollectMeshes(const World& world);
  void CollectTerrains(const World& world);  // height-fields drawn from their colliders
  void CollectLines(const World& world);
  void CollectParticles(const World& world);
  void FillBatches(uint32_t mask, RenderView& view);

  ModelLibrary& models_;
  TextureLibrary& textures_;
  std::vector<Item> items_;
  struct BatchKey {
    const Mesh* mesh;
    const Texture* texture;
    bool unlit;
    bool operator==(const BatchKey&) const = default;
  };
  struct KeyHash {
    size_t operator()(const BatchKey& k) const;
  };
  std::unordered_map<BatchKey, size_t, KeyHash> batch_index_;
};

// The view of one camera, without its batches: matrices, rectangle, clear, light, grading.
RenderView CameraView(const Camera& camera, int width, int height, const SceneLighting& scene);

}  // namespace engine
