#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/MeshData.h"
#include "platform/render/Texture.h"

namespace engine {

// GPU copies of meshes and textures, made on first draw and kept for the run (models are few
// and small). Needs a current GL context for its whole life.
class GlMeshCache {
 public:
  struct GpuMesh {
    unsigned vao = 0;
    unsigned vertex_buffer = 0;
    unsigned index_buffer = 0;
    int index_count = 0;
  };

  GlMeshCache();
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // The mesh's vertex array, with the per-instance attributes reading `instance_buffer`.
  const GpuMesh& Get(const Mesh& mesh);
  unsigned Texture(const engine::Texture& texture);
  unsigned instance_buffer() const { return instance_buffer_; }
  // Points the bound vertex array's instance attributes at `first_instance` of the buffer.
  static void PointInstances(size_t first_instance);

 private:
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, unsigned> textures_;
  unsigned instance_buffer_ = 0;
};

}  // namespace engine
