/*
 * Turns meshes waiting to be drawn into per-copy vertex data and describes that data to GL.
 * MakeMeshInstance packs a model matrix and a material into one MeshInstance, and BatchCopies lays
 * such records out so that copies with equal keys lie side by side. kAttributes ties the record's
 * layout to the shader's locations; EnableMeshInstanceAttributes and PointMeshInstances both walk
 * it. The first is needed once per vertex array, the second before each draw, with that vertex
 * array bound.
 */
#include "engine/render/gl/gl_mesh_instances.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/render/material.h"

namespace eng::detail {
namespace {

// One shader location: how many floats it takes and at which byte of MeshInstance they start. An
// entry's index plus kFirstInstanceLocation is its location, so the order of the table must follow
// the vertex shader's layout; entry 7, the colour, is location 10 and starts at byte 100, after 25
// floats.
struct Attribute {
  GLint size;
  std::size_t offset;
};

// Matrices take one location per column.
constexpr Attribute kAttributes[] = {
    {4, offsetof(MeshInstance, model)},
    {4, offsetof(MeshInstance, model) + 4 * sizeof(float)},
    {4, offsetof(MeshInstance, model) + 8 * sizeof(float)},
    {4, offsetof(MeshInstance, model) + 12 * sizeof(float)},
    {3, offsetof(MeshInstance, normalMatrix)},
    {3, offsetof(MeshInstance, normalMatrix) + 3 * sizeof(float)},
    {3, offsetof(MeshInstance, normalMatrix) + 6 * sizeof(float)},
    {4, offsetof(MeshInstance, color)},
    {4, offsetof(MeshInstance, rimColor)},
    {4, offsetof(MeshInstance, uvTransform)},
    {2, offsetof(MeshInstance, shading)},
};

void Put(float* out, const Color& c) {
  out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
}

}  // namespace

std::vector<MeshBatch> BatchCopies(const std::vector<MeshCopy>& copies, std::vector<MeshInstance>& instances) {
  std::vector<MeshBatch> batches;
  std::unordered_map<MeshBatchKey, std::size_t, MeshBatchKeyHash> index;
  std::vector<std::size_t> batchOf(copies.size());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // For a new key the value stored is the index of the batch pushed on the next line; for a
    // known key nothing is inserted and the old index comes back.
    auto [it, added] = index.try_emplace(copies[i].key, batches.size());
    if (added) batches.push_back({copies[i].key, 0, 0});
    batchOf[i] = it->second;
    ++batches[it->second].count;
  }
  // Batches start after whatever `instances` already holds. With keys A, B, A and an empty vector,
  // the counts are 2 and 1, A starts at 0 and B at 2, and the three copies land at 0, 2 and 1.
  std::size_t next = instances.size();
  for (MeshBatch& b : batches) {
    b.first = next;
    next += b.count;
  }
  instances.resize(next);
  std::vector<std::size_t> filled(batches.size(), 0);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const MeshBatch& b = batches[batchOf[i]];
    instances[b.first + filled[batchOf[i]]++] = copies[i].values;
  }
  return batches;
}

Color ShaderColor(const Material& m) {
  // A tint channel of 0.5 therefore leaves the texture's channel as it is, and higher values
  // brighten it.
  if (m.shader() == ShaderKind::Additive || m.shader() == ShaderKind::AlphaBlended) {
    return {m.tintColor.r * 2, m.tintColor.g * 2, m.tintColor.b * 2, m.tintColor.a * 2};
  }
  return m.color;
}

// The sign counts flipped axes: scale (-1, 1, 1) gives a negative determinant, while (-1, -1, 1)
// is only a half turn and gives a positive one.
bool Mirrored(const Matrix4& model) { return glm::determinant(glm::mat3(model)) < 0; }

MeshInstance MakeMeshInstance(const Matrix4& model, const Material& material) {
  MeshInstance out;
  std::memcpy(out.model, &model[0][0], sizeof(out.model));
  // The inverse transpose keeps normals at right angles to the surface under uneven scale: with x
  // scaled by 2, normal (1, 1, 0) becomes (0.5, 1, 0). The length is not kept, so the fragment
  // shader normalises.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  std::memcpy(out.normalMatrix, &normalMatrix[0][0], sizeof(out.normalMatrix));
  Put(out.color, ShaderColor(material));
  Put(out.rimColor, material.shader() == ShaderKind::RimLit ? material.rimColor : Color::Clear());
  out.uvTransform[0] = material.mainTextureScale.x, out.uvTransform[1] = material.mainTextureScale.y;
  out.uvTransform[2] = material.mainTextureOffset.x, out.uvTransform[3] = material.mainTextureOffset.y;
  out.shading[0] = IsLit(material.shader()) ? 1.0f : 0.0f;
  // The shader uses this as an exponent, and GLSL leaves pow(0, y) undefined unless y is above 0.
  out.shading[1] = std::max(0.01f, material.rimPower);
  return out;
}

void EnableMeshInstanceAttributes() {
  for (unsigned i = 0; i < std::size(kAttributes); ++i) {
    glEnableVertexAttribArray(kFirstInstanceLocation + i);
    glVertexAttribDivisor(kFirstInstanceLocation + i, 1);
  }
}

void PointMeshInstances(unsigned buffer, std::size_t first) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // OpenGL 3.3 has no draw call with a base instance, so the start is moved into the attribute
  // pointers instead. A record is 39 floats, 156 bytes, so copy 10 starts at byte 1560.
  const std::size_t base = first * sizeof(MeshInstance);
  for (unsigned i = 0; i < std::size(kAttributes); ++i) {
    glVertexAttribPointer(kFirstInstanceLocation + i, kAttributes[i].size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<void*>(base + kAttributes[i].offset));
  }
}

}  // namespace eng::detail
