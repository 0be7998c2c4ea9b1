/*
 * Resolves which material a renderer draws with: loaded on demand, reloaded when materialPath
 * changes, and replaced by a plain one when there is none.
 */
#include "engine/render/renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_assets.h"

namespace eng {

std::shared_ptr<Material> Renderer::sharedMaterial() {
  if (!shared_ || loadedPath_ != materialPath) {
    loadedPath_ = materialPath;
    shared_ = materialPath.empty() ? nullptr : engine().Module<RenderAssets>().LoadMaterial(materialPath);
    if (!shared_) shared_ = std::make_shared<Material>(defaultShader());
  }
  return shared_;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = material ? std::move(material) : std::make_shared<Material>(defaultShader());
  // Marks the current path as loaded, so sharedMaterial keeps the material just set instead of
  // loading the file over it.
  loadedPath_ = materialPath;
  own_.reset();
}

Material& Renderer::material() {
  if (!own_) own_ = std::make_unique<Material>(*sharedMaterial());
  return *own_;
}

}  // namespace eng
