// The base of everything the scene draws: mesh, sprite, particle, line,
// trail and 3D-text renderers. A renderer draws while it is enabled on an
// active object, for every camera whose culling mask has the object's layer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace eng {

class Renderer : public Component {
 public:
  // Template field "material": a material resource ("Materials/Floor", a
  // .mat file). Empty: a material of the renderer's default shader, its own.
  std::string materialPath;
  // Among transparent things, higher draws later (on top); then far to near.
  int sortingOrder = 0;

  // The material shared with every renderer that loaded the same file.
  // Loaded on first use; a missing or damaged file is logged and the
  // renderer gets a plain material of its default shader.
  std::shared_ptr<Material> sharedMaterial();
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // The renderer's own copy of its material, made on first call; changing
  // it changes no other renderer.
  Material& material();
  // What draws: the own copy when there is one, else the shared material.
  const Material& drawnMaterial() { return own_ ? *own_ : *sharedMaterial(); }

  // The shader of the plain material a renderer gets without a file.
  virtual std::string_view defaultShader() const { return "Standard"; }

 private:
  std::shared_ptr<Material> shared_;
  std::unique_ptr<Material> own_;
  std::string loadedPath_;
};

}  // namespace eng
