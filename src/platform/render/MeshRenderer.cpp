/*
 * Caches the library lookups of a renderer's mesh and texture, keyed on the names they were made
 * with.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/ModelLibrary.h"
#include "platform/render/TextureLibrary.h"

namespace engine {

const Mesh* MeshRenderer::ResolvedMesh(ModelLibrary& models) {
  // The flag tells "not looked up yet" from a lookup that gave null, so a missing model is not
  // searched for again on each call.
  if (!mesh_resolved_ || resolved_model_ != model || resolved_part_ != part) {
    resolved_model_ = model;
    resolved_part_ = part;
    mesh_ = model.empty() ? nullptr : models.MeshOf(model, part);
    mesh_resolved_ = true;
  }
  return mesh_;
}

const Texture* MeshRenderer::ResolvedTexture(TextureLibrary& textures) {
  if (texture.empty()) return nullptr;
  if (!texture_resolved_ || resolved_texture_ != texture) {
    resolved_texture_ = texture;
    texture_ = textures.Find(texture);
    texture_resolved_ = true;
  }
  return texture_;
}

}  // namespace engine
