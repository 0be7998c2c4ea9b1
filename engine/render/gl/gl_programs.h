// Our two GL programs: one for meshes (lit or unlit, with rim light and
// fog; copies of a mesh instanced) and one for geometry made each frame (particles, lines, trails,
// sprites, 3D text and the UI), which is unlit and carries a colour per vertex.
#pragma once

#include <string>

namespace eng::detail {

struct MeshProgram {
  unsigned id = 0;
  int viewProjection = -1;  // the per-copy values are attributes (gl_mesh_instances.h)
  int cameraPos = -1, ambient = -1, fog = -1, fogColor = -1;
  int lightCount = -1, lightPosType = -1, lightDirCos = -1, lightColorRange = -1, lightCosInner = -1;
  int texture = -1;
};

struct DynamicProgram {
  unsigned id = 0;
  int matrix = -1, color = -1, cameraPos = -1, fog = -1, fogColor = -1, texture = -1;
};

struct GlPrograms {
  MeshProgram mesh;
  DynamicProgram dynamic;
};

// False (with the compiler's or linker's log in `error`) when a program does not build.
bool BuildPrograms(GlPrograms& programs, std::string& error);
void DeletePrograms(GlPrograms& programs);

}  // namespace eng::detail
