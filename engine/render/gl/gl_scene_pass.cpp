// One camera's pass: opaque meshes near to far, copies of one mesh and
// texture in one instanced call; then everything blended (transparent
// meshes and the geometry made each frame) far to near.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/mesh_renderer.h"

namespace eng::detail {
namespace {

using Planes = std::array<Vector4, 6>;

// The view's six planes, pointing inward (from the rows of the view-projection matrix).
Planes FrustumPlanes(const Matrix4& m) {
  // glm stores matrices by column, so row r is gathered from element r of each of the four
  // columns.
  auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  // A visible point has -w <= x <= w in clip space, and likewise for y and z. Each half of that is
  // a plane: x + w >= 0 is row 3 plus row 0, and w - x >= 0 is row 3 minus row 0.
  Planes p{row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  // With unit normals the plane equation gives a true distance, which OutsideView can compare with
  // a radius. The lower bound avoids dividing by zero for a degenerate matrix.
  for (Vector4& plane : p) plane /= std::max(1e-8f, glm::length(Vector3(plane)));
  return p;
}

// True only when the sphere lies wholly behind one plane: with radius 2, a centre 1.5 behind is
// kept and one 2.5 behind is dropped. A sphere near a corner may be kept though it cannot be seen,
// which costs a draw but never hides anything visible.
bool OutsideView(const Planes& planes, const Vector3& centre, float radius) {
  for (const Vector4& p : planes) {
    if (glm::dot(Vector3(p), centre) + p.w < -radius) return true;
  }
  return false;
}

void SetBlend(ShaderKind kind) {
  glEnable(GL_BLEND);
  if (kind == ShaderKind::Additive) {
    // The target's alpha is left untouched: the source's share is zero and the target's is one.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // Alpha reaches 1 wherever something opaque is behind, so screenshots stay opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

}  // namespace

// Writes the camera, fog and light values into both programs, since uniforms belong to a program
// and are not shared. It leaves the dynamic program in use, so the caller must select the one it
// draws with.
void GlBackend::SetCameraUniforms(const RenderFrame& frame, const CameraPass& pass, const Matrix4& vp) {
  const RenderSettings& s = frame.settings;
  const MeshProgram& m = programs_.mesh;
  glUseProgram(m.id);
  glUniformMatrix4fv(m.viewProjection, 1, GL_FALSE, &vp[0][0]);
  glUniform3f(m.cameraPos, pass.position.x, pass.position.y, pass.position.z);
  glUniform3f(m.ambient, s.ambientLight.r, s.ambientLight.g, s.ambientLight.b);
  glUniform3f(m.fog, s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f);
  glUniform3f(m.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
  // Packed four floats to a light, to match the shader's vec4 arrays, which have 8 elements;
  // kMaxLights has to agree with that. The arrays start zeroed, so unused slots upload as zeros.
  std::array<float, 4 * Light::kMaxLights> posType{}, dirCos{}, colorRange{};
  std::array<float, Light::kMaxLights> cosInner{};
  // Lights beyond the limit are left out, the first ones in the frame's list being kept.
  const int count = std::min(static_cast<int>(frame.lights.size()), Light::kMaxLights);
  for (int i = 0; i < count; ++i) {
    const LightInput& l = frame.lights[static_cast<std::size_t>(i)];
    // spotAngle is the full width of the cone in degrees. For 60 the half is 30 degrees, so light
    // ends at cosine 0.866 and is full inside 24 degrees, cosine 0.914.
    const float half = glm::radians(l.spotAngle * 0.5f);
    const std::size_t k = static_cast<std::size_t>(i) * 4;
    posType[k] = l.position.x, posType[k + 1] = l.position.y, posType[k + 2] = l.position.z;
    // The shader tells types apart by this number, so the enum's values must stay 0 for
    // directional, 1 for point and 2 for spot.
    posType[k + 3] = static_cast<float>(l.type);
    dirCos[k] = l.direction.x, dirCos[k + 1] = l.direction.y, dirCos[k + 2] = l.direction.z;
    dirCos[k + 3] = std::cos(half);
    colorRange[k] = l.color.r, colorRange[k + 1] = l.color.g, colorRange[k + 2] = l.color.b;
    colorRange[k + 3] = l.range;
    // The edge of a spot's cone is soft over its outer fifth.
    cosInner[static_cast<std::size_t>(i)] = std::cos(half * 0.8f);
  }
  glUniform1i(m.lightCount, count);
  glUniform4fv(m.lightPosType, Light::kMaxLights, posType.data());
  glUniform4fv(m.lightDirCos, Light::kMaxLights, dirCos.data());
  glUniform4fv(m.lightColorRange, Light::kMaxLights, colorRange.data());
  glUniform1fv(m.lightCosInner, Light::kMaxLights, cosInner.data());

  const DynamicProgram& d = programs_.dynamic;
  glUseProgram(d.id);
  glUniformMatrix4fv(d.matrix, 1, GL_FALSE, &vp[0][0]);
  glUniform3f(d.cameraPos, pass.position.x, pass.position.y, pass.position.z);
  glUniform3f(d.fog, s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f);
  glUniform3f(d.fogColor, s.fogColor.r, s.fogColor.g, s.fogColor.b);
}

// Draws `count` neighbouring records of the instance buffer, starting at `first`, which must all
// share `key`. The mesh program must already be in use and the buffer filled. state_ has to mirror
// the real GL state, or a needed change would be skipped.
void GlBackend::DrawMeshes(const MeshBatchKey& key, std::size_t first, std::size_t count, RenderStats& stats) {
  // Software rasterisers revalidate their state on every change, even to
  // the same value: only what differs from the previous draw is set.
  BindTexture(key.texture);
  // A mirrored object turns its triangles round.
  const GLenum front = key.mirrored ? GL_CW : GL_CCW;
  if (front != state_.frontFace) glFrontFace(state_.frontFace = front);
  if (key.mesh->vao != state_.vao) glBindVertexArray(state_.vao = key.mesh->vao);
  // Has to follow the vertex array bind, because the pointers are stored in whichever vertex array
  // is bound.
  PointMeshInstances(instanceVbo_, first);
  glDrawElementsInstanced(GL_TRIANGLES, key.mesh->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats.drawCalls;
  ++stats.meshDrawCalls;
  stats.meshesDrawn += static_cast<int>(count);
  // 36 indices are 12 triangles, so 10 copies add 120. Both factors are widened first so that a
  // large product cannot overflow an int.
  stats.triangles += static_cast<std::int64_t>(key.mesh->indexCount / 3) * static_cast<std::int64_t>(count);
}

// Sorts the frame's renderers into opaque copies and blended items, uploads the per-copy values of
// both in one go, then draws opaque before blended. That order matters: blended items do not write
// depth, so opaque meshes drawn after them would cover them.
void GlBackend::DrawCamera(const RenderFrame& frame, const CameraPass& pass, RenderStats& stats) {
  Vector4 vp = pass.viewport;
  if (pass.target.valid()) {
    const GpuTarget* t = textures_->Target(pass.target);
    if (!t) return;
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, scene_.valid() ? scene_.fbo : present_.fbo);
    // The viewport is given in screen pixels, but the scene may be rendered at another size. With
    // a screen 1920 wide and a scene 960 wide, sx is 0.5 and an x of 100 becomes 50. A render
    // texture's viewport is used as it stands.
    const float sx = static_cast<float>(sceneWidth_) / static_cast<float>(std::max(1, frame.screenWidth));
    const float sy = static_cast<float>(sceneHeight_) / static_cast<float>(std::max(1, frame.screenHeight));
    vp = {vp.x * sx, vp.y * sy, vp.z * sx, vp.w * sy};
  }
  const GLint x = static_cast<GLint>(std::lround(vp.x)), y = static_cast<GLint>(std::lround(vp.y));
  const GLsizei w = static_cast<GLsizei>(std::lround(vp.z)), h = static_cast<GLsizei>(std::lround(vp.w));
  if (w <= 0 || h <= 0) return;
  ++stats.cameras;
  glViewport(x, y, w, h);
  // glClear ignores the viewport but obeys the scissor box, so this keeps one camera's clear from
  // wiping the area of another.
  glScissor(x, y, w, h);
  glEnable(GL_SCISSOR_TEST);
  // Clearing depth also obeys the depth mask, so writing must be on before the clear below.
  glDepthMask(GL_TRUE);
  if (pass.clearFlags == CameraClearFlags::Skybox || pass.clearFlags == CameraClearFlags::SolidColor) {
    // There is no sky box: a sky clears to the background colour too.
    glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (pass.clearFlags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  const Matrix4 viewProjection = pass.projection * pass.view;
  const Planes planes = FrustumPlanes(viewProjection);
  std::vector<MeshCopy> opaque;
  std::vector<Blended> blended;
  dynamic_.clear();
  instances_.clear();
  for (Renderer* r : frame.renderers) {
    const int layer = r->object().layer();
    // Each layer is one bit of the mask: layer 3 is drawn when the bit of value 8 is set.
    if ((static_cast<std::uint32_t>(pass.cullingMask) & (1u << layer)) == 0) {
      ++stats.meshesCulled;
      continue;
    }
    auto* meshRenderer = dynamic_cast<MeshRenderer*>(r);
    if (!meshRenderer) {
      // What is not a mesh goes in with the blended list, so it is sorted together with the
      // transparent meshes.
      AddDynamic(*r, pass, blended, stats);
      continue;
    }
    const GpuMesh* mesh = meshes_->Get(meshRenderer->mesh());
    if (!mesh || mesh->indexCount == 0) continue;
    const Matrix4 model = r->transform().localToWorldMatrix();
    const Vector3 centre = Vector3(model * Vector4(mesh->bounds.center, 1));
    // The columns of the model matrix show how far each axis is stretched, and the largest is used
    // for the whole sphere. Extents (1, 2, 2) have length 3, so with a greatest scale of 2 the
    // radius is 6.
    const float scale = std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    if (OutsideView(planes, centre, glm::length(mesh->bounds.extents) * scale)) {
      ++stats.meshesCulled;
      continue;
    }
    const Material& material = r->drawnMaterial();
    // Measured to the middle of the bounds rather than the object's origin, which may lie far from
    // what is seen.
    const float distance = Distance(centre, pass.position);
    const MeshBatchKey key{mesh, MaterialTexture(material, textures_->white().id), Mirrored(model),
                           material.shader() == ShaderKind::Additive};
    if (IsTransparent(material.shader())) {
      Blended b;
      b.sortingOrder = r->sortingOrder;
      b.distance = distance;
      // Only the address is kept, so the material must still exist when DrawBlended reads it after
      // the loop.
      b.material = &material;
      b.key = key;
      b.values = MakeMeshInstance(model, material);
      blended.push_back(b);
    } else {
      opaque.push_back({key, MakeMeshInstance(model, material), distance});
    }
  }

  // Near to far, so that software rasterisers skip hidden pixels early: the
  // batch of the nearest copy first, and each batch's copies near to far.
  std::stable_sort(opaque.begin(), opaque.end(), [](const MeshCopy& a, const MeshCopy& b) { return a.distance < b.distance; });
  // instances_ was cleared above, so opaque batches begin at 0, and OrderBlended then appends the
  // transparent copies behind them. Both must run before the upload below, which sends the whole
  // vector once.
  const std::vector<MeshBatch> batches = BatchCopies(opaque, instances_);
  const std::vector<Blended*> ordered = OrderBlended(blended);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // A new store each time: the driver need not wait for the previous draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance)),
               instances_.empty() ? nullptr : instances_.data(), GL_STREAM_DRAW);

  SetCameraUniforms(frame, pass, viewProjection);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glUseProgram(programs_.mesh.id);
  // Forgets what the previous pass had bound, so the first draw sets its own state. The winding is
  // then set outright, because other code may have changed it.
  state_ = {};
  glFrontFace(GL_CCW);
  // Both programs sample from unit 0, so textures have to be bound there.
  glActiveTexture(GL_TEXTURE0);
  for (const MeshBatch& b : batches) DrawMeshes(b.key, b.first, b.count, stats);

  UploadDynamic();
  DrawBlended(ordered, frame, stats);
  glBindVertexArray(0);
  glDisable(GL_SCISSOR_TEST);
}

// Returns pointers into `input`, which must not grow or move while they are used. A lower
// sortingOrder comes first whatever the distance: items of order 0 at 5 and 20 and one of order 1
// at 50 are drawn as 20, 5, 50. Ties keep the order of the input.
std::vector<GlBackend::Blended*> GlBackend::OrderBlended(std::vector<Blended>& input) {
  std::vector<Blended*> items;
  items.reserve(input.size());
  for (Blended& b : input) items.push_back(&b);
  std::stable_sort(items.begin(), items.end(), [](const Blended* a, const Blended* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->distance > b->distance;
  });
  for (Blended* b : items) {
    // Items without a mesh take no slot. Slots are given out in drawing order, so neighbouring
    // mesh items also lie side by side in the instance buffer, which DrawBlended relies on to draw
    // a run in one call.
    if (!b->key.mesh) continue;
    b->instance = instances_.size();
    instances_.push_back(b->values);
  }
  return items;
}

void GlBackend::DrawBlended(const std::vector<Blended*>& items, const RenderFrame& frame, RenderStats& stats) {
  if (items.empty()) return;
  glEnable(GL_DEPTH_TEST);
  // Depth is still tested, so opaque meshes hide what is behind them, but blended items do not
  // hide one another.
  glDepthMask(GL_FALSE);
  // Both sides of a see-through surface are drawn. The mesh shader turns the normal round for back
  // faces, which is why the winding must still be right for mirrored copies.
  glDisable(GL_CULL_FACE);
  const Color fog = frame.settings.fogColor;
  for (std::size_t i = 0; i < items.size();) {
    const Blended* b = items[i];
    const ShaderKind kind = b->material->shader();
    SetBlend(kind);
    // Added light fades to nothing in fog rather than to the fog's colour.
    const Color fogColor = kind == ShaderKind::Additive ? Color::Black() : fog;
    if (b->key.mesh) {
      // Only copies next to each other in the far-to-near order share a call,
      // so nothing drawn between them moves.
      std::size_t run = 1;
      while (i + run < items.size() && items[i + run]->key.mesh && items[i + run]->key == b->key) ++run;
      glUseProgram(programs_.mesh.id);
      glUniform3f(programs_.mesh.fogColor, fogColor.r, fogColor.g, fogColor.b);
      // The first item speaks for the whole run: equal keys mean the same mesh, texture, winding
      // and additive flag, so blending and fog colour hold for each copy. Items A, A, B, A make
      // three calls, of 2, 1 and 1 copies.
      DrawMeshes(b->key, b->instance, run, stats);
      glUniform3f(programs_.mesh.fogColor, fog.r, fog.g, fog.b);
      i += run;
      continue;
    }
    ++i;
    const DynamicProgram& d = programs_.dynamic;
    glUseProgram(d.id);
    glUniform3f(d.fogColor, fogColor.r, fogColor.g, fogColor.b);
    // Glyphs take the material's colour as it is; other shapes go through ShaderColor, which
    // doubles the tint of particle materials.
    const Color c = b->glyphPage >= 0 ? b->material->color : ShaderColor(*b->material);
    glUniform4f(d.color, c.r, c.g, c.b, c.a);
    BindTexture(b->glyphPage >= 0 ? textures_->GlyphPage(atlas_, b->glyphPage) : b->texture);
    if (state_.vao != dynamicVao_) glBindVertexArray(state_.vao = dynamicVao_);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b->first), static_cast<GLsizei>(b->count));
    ++stats.drawCalls;
  }
  // Mirrored copies may have left the winding clockwise. GL goes back to its usual setting and
  // state_ is emptied, so no later draw trusts a stale record.
  glFrontFace(GL_CCW);
  state_ = {};
  // Left off, this would make the next depth clear do nothing wherever the mask is not set again
  // first.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace eng::detail
