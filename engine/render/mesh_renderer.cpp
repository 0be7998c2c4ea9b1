/*
 * Chooses the mesh to draw, keeping the last file result so that an unchanged path is not loaded
 * again.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/engine.h"
#include "engine/render/render_assets.h"

namespace eng {

std::shared_ptr<const Mesh> MeshRenderer::mesh() {
  if (fromCode_) return fromCode_;
  if (!meshPath.empty()) {
    if (loadedPath_ != meshPath) {
      // Set before loading, so a null result is not retried until meshPath changes.
      loadedPath_ = meshPath;
      loaded_ = engine().Module<RenderAssets>().LoadMesh(meshPath);
    }
    if (loaded_) return loaded_;
  }
  return PrimitiveMesh(primitive);
}

}  // namespace eng
