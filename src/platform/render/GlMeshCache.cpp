/*
 * Uploads meshes and textures to the GPU the first time they are asked for and returns the stored
 * GL names on later calls, found by id. Each mesh gets a vertex array that reads its vertices from
 * a buffer of its own and its per-instance data from one buffer shared by all meshes. The caller
 * fills that shared buffer, binds the mesh's vertex array and calls PointInstances before it draws
 * a batch.
 */
#include "platform/render/GlMeshCache.h"

#include <cstddef>

#include "platform/render/GlApi.h"
#include "platform/render/RenderFrame.h"

namespace engine {
namespace {

constexpr GLuint kModelAttribute = 4;  // four columns: 4..7
constexpr GLuint kTintAttribute = 8;

void VertexAttribute(GLuint index, int size, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offset));
}

}  // namespace

GlMeshCache::GlMeshCache() { glGenBuffers(1, &instance_buffer_); }

GlMeshCache::~GlMeshCache() {
  for (auto& [id, mesh] : meshes_) {
    glDeleteVertexArrays(1, &mesh.vao);
    glDeleteBuffers(1, &mesh.vertex_buffer);
    glDeleteBuffers(1, &mesh.index_buffer);
  }
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &instance_buffer_);
}

// The id alone decides a hit, so vertices changed under an id already seen are not uploaded again.
// The returned reference survives later insertions, because unordered_map does not move its
// elements when it rehashes.
const GlMeshCache::GpuMesh& GlMeshCache::Get(const Mesh& mesh) {
  if (auto found = meshes_.find(mesh.id); found != meshes_.end()) return found->second;
  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.vao);
  glBindVertexArray(gpu.vao);
  glGenBuffers(1, &gpu.vertex_buffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertex_buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.data.vertices.size() * sizeof(Vertex)),
               mesh.data.vertices.data(), GL_STATIC_DRAW);
  VertexAttribute(0, 3, offsetof(Vertex, position));
  VertexAttribute(1, 3, offsetof(Vertex, normal));
  VertexAttribute(2, 4, offsetof(Vertex, color));
  VertexAttribute(3, 2, offsetof(Vertex, uv));
  glGenBuffers(1, &gpu.index_buffer);
  // The bound vertex array records this binding, so it must stay in place until the array is
  // unbound below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.index_buffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.data.indices.size() * sizeof(uint32_t)),
               mesh.data.indices.data(), GL_STATIC_DRAW);
  gpu.index_count = static_cast<int>(mesh.data.indices.size());
  // An attribute pointer captures the buffer bound at that moment, so the instance buffer must
  // replace the vertex buffer before PointInstances runs.
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer_);
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(kModelAttribute + i);
    glVertexAttribDivisor(kModelAttribute + i, 1);
  }
  PointInstances(0);
  glBindVertexArray(0);
  return meshes_.emplace(mesh.id, gpu).first->second;
}

// A batch is chosen by moving the pointers: first_instance 3 starts reading 3 *
// sizeof(DrawInstance) bytes in. The matrix columns are read from offset 0, so the matrix must
// stay the first thing in DrawInstance.
void GlMeshCache::PointInstances(size_t first_instance) {
  const size_t base = first_instance * sizeof(DrawInstance);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                          reinterpret_cast<const void*>(base + column * sizeof(glm::vec4)));
  }
  glVertexAttribPointer(kTintAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                        reinterpret_cast<const void*>(base + offsetof(DrawInstance, color)));
}

// Only the first call for an id binds the texture, so the caller must bind the returned name
// itself.
unsigned GlMeshCache::Texture(const engine::Texture& texture) {
  if (auto found = textures_.find(texture.id); found != textures_.end()) return found->second;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.image.width, texture.image.height, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, texture.image.rgba.data());
  // Only level 0 is uploaded, so the filter must not use mipmaps; GL's default one would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  textures_.emplace(texture.id, id);
  return id;
}

}  // namespace engine
