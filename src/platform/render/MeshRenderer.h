#pragma once

#include <string>

#include "platform/scene/Color.h"
#include "platform/scene/Component.h"

namespace engine {

class ModelLibrary;
class TextureLibrary;
struct Mesh;
struct Texture;

// Draws a model of content/models (or a bare primitive: "box", "sphere"...) at the object's
// transform, on the object's layer. `part` draws only that named part of the model, so game code
// can move a wheel or blink a lamp on its own child object.
class MeshRenderer : public Component {
 public:
  std::string model;
  std::string part;
  Color color;          // tint over the model's own colours
  std::string texture;  // empty: none
  bool unlit = false;

  // Looked up again only when `model`, `part` or `texture` change.
  const Mesh* ResolvedMesh(ModelLibrary& models);
  const Texture* ResolvedTexture(TextureLibrary& textures);

 private:
  std::string resolved_model_, resolved_part_, resolved_texture_;
  const Mesh* mesh_ = nullptr;
  const Texture* texture_ = nullptr;
  bool mesh_resolved_ = false, texture_resolved_ = false;
};

}  // namespace engine
