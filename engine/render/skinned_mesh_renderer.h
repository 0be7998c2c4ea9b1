// The renderer of a character model's skin. The engine animates no
// skeleton: the pose drawn is the renderer's mesh as it stands, which code
// may deform (MarkModified). What sets a skin apart from a plain mesh is
// that its pose can be baked into a mesh of its own: afterimages and
// frozen copies of a character keep the pose of the moment while the
// character moves on.
#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace eng {

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  // A new mesh holding the pose drawn now, in the renderer's own space with
  // its object's world scale applied, so that a copy placed at the
  // renderer's position and rotation covers it exactly. The mesh is the
  // caller's: later changes of the skin do not reach it, and it is freed
  // with its last owner (a MeshRenderer it was given to, for one).
  std::shared_ptr<Mesh> BakeMesh();
};

}  // namespace eng
