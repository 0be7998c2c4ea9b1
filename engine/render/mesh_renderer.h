// Draws a mesh with the renderer's material: a built-in primitive, a mesh
// file, or a mesh set from code (in that order of precedence, last wins).
#pragma once

#include <memory>
#include <string>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

class MeshRenderer : public Renderer {
 public:
  PrimitiveType primitive = PrimitiveType::Cube;
  // Template field "mesh": a .mesh resource; wins over the primitive. A
  // missing or damaged file is logged and the primitive is drawn.
  std::string meshPath;

  // A mesh from code; wins over both fields. Null goes back to them.
  void SetMesh(std::shared_ptr<const Mesh> mesh) { fromCode_ = std::move(mesh); }
  // The mesh drawn.
  std::shared_ptr<const Mesh> mesh();

 private:
  std::shared_ptr<const Mesh> fromCode_;
  std::shared_ptr<const Mesh> loaded_;
  std::string loadedPath_;
};

}  // namespace eng
