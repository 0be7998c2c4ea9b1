// The UI canvases, on top of the scene at full size: world-space canvases
// through their cameras, then screen-space canvases in pixels. Commands
// that share a texture and a clip rectangle draw together.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/ui_draw_list.h"
#include "engine/text/font_library.h"

namespace eng::detail {
namespace {

// One draw call: `first` and `count` are in vertices of dynamic_, not quads. A `glyphPage` of 0 or
// more selects an atlas page and `texture` is then ignored; -1 means `texture` is drawn.
struct Batch {
  unsigned texture = 0;
  int glyphPage = -1;
  bool clipped = false;
  Rect clip;
  std::size_t first = 0, count = 0;
};

// The rectangles are compared only when both sides are clipped, so unclipped commands still merge
// when they carry different unused rectangles.
bool SameState(const Batch& b, unsigned texture, int glyphPage, const UiDrawCommand& c) {
  return b.texture == texture && b.glyphPage == glyphPage && b.clipped == c.clipped && (!c.clipped || b.clip == c.clip);
}

}  // namespace

void GlBackend::DrawUi(const RenderFrame& frame, RenderStats& stats) {
  if (!frame.ui || frame.ui->empty()) return;
  glBindFramebuffer(GL_FRAMEBUFFER, present_.fbo);
  // Depth is neither tested nor written, so what lies on top is decided by the order of lists and
  // commands alone.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha takes GL_ONE as its source factor so that coverage adds up properly: 0.5 over an opaque
  // pixel gives 0.5 + 1 × 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(programs_.dynamic.id);
  glUniform3f(programs_.dynamic.fog, 0, 1, 0);
  glUniform4f(programs_.dynamic.color, 1, 1, 1, 1);
  const float w = static_cast<float>(present_.width), h = static_cast<float>(present_.height);
  // One unit is one pixel, with the origin at the bottom left and y up, which is also how
  // glScissor counts.
  const Matrix4 screen = glm::ortho(0.0f, w, 0.0f, h, -1.0f, 1.0f);
  for (const UiDrawList& list : *frame.ui) {
    if (list.commands.empty()) continue;
    if (!list.worldSpace) {
      glViewport(0, 0, present_.width, present_.height);
      DrawUiList(list, screen, stats);
      continue;
    }
    Camera* camera = list.camera.get();
    if (!camera) camera = Camera::main();
    // A world-space canvas seen by a camera that draws into a texture (or
    // was meant to, and has none) is not on the screen.
    if (!camera || camera->targetTexture.valid() || !camera->targetTextureName.empty()) continue;
    const Vector4 r = camera->pixelRect();
    glViewport(static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
               static_cast<GLsizei>(std::lround(r.z)), static_cast<GLsizei>(std::lround(r.w)));
    DrawUiList(list, camera->projectionMatrix() * camera->worldToCameraMatrix(), stats);
  }
  // The last clipped batch may have left the scissor test on. That test and a false depth mask
  // would limit later draws and also glClear, so both are put back here.
  glViewport(0, 0, present_.width, present_.height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

// Works in two passes: the first turns the whole list into vertices in dynamic_ and records
// batches, the second uploads once and draws each batch. Only the newest batch can grow, so
// textures A, B, A give three batches and overlapping commands keep their order. The dynamic
// program must already be in use, as DrawUi leaves it.
void GlBackend::DrawUiList(const UiDrawList& list, const Matrix4& matrix, RenderStats& stats) {
  FontLibrary& fonts = engine_.Module<FontLibrary>();
  dynamic_.clear();
  std::vector<Batch> batches;
  // Call this before adding the vertices, since a new batch starts at the current end of dynamic_.
  // The reference holds only until the next call, which may move the vector's elements.
  auto batchFor = [&](unsigned texture, int page, const UiDrawCommand& c) -> Batch& {
    if (batches.empty() || !SameState(batches.back(), texture, page, c)) {
      Batch b;
      b.texture = texture;
      b.glyphPage = page;
      b.clipped = c.clipped;
      b.clip = c.clip;
      b.first = dynamic_.size();
      batches.push_back(b);
    }
    return batches.back();
  };
  for (const UiDrawCommand& c : list.commands) {
    ++stats.uiCommands;
    if (c.kind == UiDrawKind::Quads) {
      const unsigned texture = textures_->Get(c.texture).id;
      // A range running past the list is cut short: first 10 and count 5 with 12 quads draws two,
      // and a first beyond the end draws none.
      const std::size_t end = std::min<std::size_t>(list.quads.size(), std::size_t{c.first} + c.count);
      Batch& b = batchFor(texture, -1, c);
      for (std::size_t i = c.first; i < end; ++i) {
        const auto& v = list.quads[i].vertices;
        AddQuad(dynamic_, {Vertex(v[0].position, v[0].uv, c.color), Vertex(v[1].position, v[1].uv, c.color),
                           Vertex(v[2].position, v[2].uv, c.color), Vertex(v[3].position, v[3].uv, c.color)});
      }
      // Measured from the batch's start, so a command that joined an existing batch extends it.
      b.count = dynamic_.size() - b.first;
      continue;
    }
    const std::size_t end = std::min<std::size_t>(list.glyphs.size(), std::size_t{c.first} + c.count);
    // Clamped before the lookup because the size is part of the atlas key: all sizes above the
    // limit share the same cells.
    const int size = std::clamp(c.pixelSize, 1, FontLibrary::kMaxPixelSize);
    for (std::size_t i = c.first; i < end; ++i) {
      const UiGlyph& g = list.glyphs[i];
      const GlyphCell cell = atlas_.Find(fonts, c.font, g.glyphIndex, size);
      // Skipped before a batch is chosen, so a blank between two letters does not split their
      // batch.
      if (!cell.drawable()) continue;
      // Chosen for each glyph, because the glyphs of one command can lie on different atlas pages.
      Batch& b = batchFor(0, cell.page, c);
      // The corners run bottom left, top left, top right, bottom right, matching v going up in the
      // cell.
      AddQuad(dynamic_, {Vertex(g.corners[0], cell.uvMin, c.color), Vertex(g.corners[1], {cell.uvMin.x, cell.uvMax.y}, c.color),
                         Vertex(g.corners[2], cell.uvMax, c.color), Vertex(g.corners[3], {cell.uvMax.x, cell.uvMin.y}, c.color)});
      ++stats.glyphsDrawn;
      b.count = dynamic_.size() - b.first;
    }
  }
  if (dynamic_.empty()) return;
  UploadDynamic();
  glUniformMatrix4fv(programs_.dynamic.matrix, 1, GL_FALSE, &matrix[0][0]);
  glBindVertexArray(dynamicVao_);
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& b : batches) {
    // A quad command with an empty range still opens a batch, which ends up here with no vertices.
    if (b.count == 0) continue;
    if (b.clipped) {
      // Clip rectangles are screen pixels, like the frame buffer's.
      const GLint x0 = static_cast<GLint>(std::floor(b.clip.xMin())), y0 = static_cast<GLint>(std::floor(b.clip.yMin()));
      // Rounded outwards so that partly covered pixels stay visible: 10.4 to 20.2 becomes 10 to
      // 21, a width of 11.
      const GLint x1 = static_cast<GLint>(std::ceil(b.clip.xMax())), y1 = static_cast<GLint>(std::ceil(b.clip.yMax()));
      glEnable(GL_SCISSOR_TEST);
      // glScissor rejects negative sizes, so an inverted rectangle becomes an empty one that hides
      // the batch.
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // The page texture is requested only now, when every glyph of this list has been placed in the
    // atlas.
    glBindTexture(GL_TEXTURE_2D, b.glyphPage >= 0 ? textures_->GlyphPage(atlas_, b.glyphPage) : b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++stats.drawCalls;
  }
}

}  // namespace eng::detail
