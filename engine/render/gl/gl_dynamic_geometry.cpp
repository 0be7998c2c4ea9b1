// Geometry made each frame for one camera: camera-facing particles, line
// and trail strips, sprites and 3D text, as triangles in world space.
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/gl/gl_backend.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/text/font_library.h"

namespace eng::detail {
namespace {

// A point of a line or trail in world space, before AddStrip widens it into two edge vertices.
// `width` is the full width; `u` is the place along the strip, filled in by NumberByLength.
struct StripPoint {
  Vector3 position;
  float width;
  Color color;
  float u;
};

Vector2 MaterialUv(const Material& m, Vector2 uv) { return uv * m.mainTextureScale + m.mainTextureOffset; }

// A flat strip through the points that turns to face the eye.
void AddStrip(std::vector<DynamicVertex>& out, const std::vector<StripPoint>& points, const Vector3& eye,
              const Material& material) {
  // n points give n - 1 quads; a single point has no direction to widen across.
  if (points.size() < 2) return;
  Vector3 lastSide{0, 1, 0};
  std::vector<std::array<DynamicVertex, 2>> edges;
  edges.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // The direction at a point runs from the neighbour before it to the one after, so the two
    // quads meeting at a bend share an edge. An end point stands in for its own missing neighbour.
    const Vector3 before = points[i == 0 ? 0 : i - 1].position;
    const Vector3 after = points[std::min(i + 1, points.size() - 1)].position;
    const Vector3 tangent = Normalized(after - before);
    Vector3 side = Normalized(glm::cross(tangent, Normalized(eye - points[i].position)));
    // Seen end-on the strip has no side to turn: keep the previous one.
    if (Magnitude(side) < 0.5f) side = lastSide;
    lastSide = side;
    const Vector3 half = side * (points[i].width * 0.5f);
    edges.push_back({Vertex(points[i].position - half, MaterialUv(material, {points[i].u, 0}), points[i].color),
                     Vertex(points[i].position + half, MaterialUv(material, {points[i].u, 1}), points[i].color)});
  }
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) AddQuad(out, {edges[i][0], edges[i][1], edges[i + 1][1], edges[i + 1][0]});
}

// u runs from 0 to 1 over the strip's length.
void NumberByLength(std::vector<StripPoint>& points) {
  // Three points with gaps of 1 and 3 units get u = 0, 0.25 and 1. If they all coincide the total
  // is 0, and u is set to 0 instead of dividing by it.
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += Distance(points[i - 1].position, points[i].position);
  float run = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) run += Distance(points[i - 1].position, points[i].position);
    points[i].u = total > 0 ? run / total : 0;
  }
}

}  // namespace

// Appends the renderer's triangles to dynamic_ and records their range in `out`. The range is held
// as indices, so it stays right when dynamic_ grows for later renderers.
void GlBackend::AddDynamic(Renderer& renderer, const CameraPass& pass, std::vector<Blended>& out, RenderStats& stats) {
  const Transform& t = renderer.transform();
  const Material& material = renderer.drawnMaterial();
  Blended b;
  b.sortingOrder = renderer.sortingOrder;
  b.distance = Distance(t.position(), pass.position);
  b.material = &material;
  b.first = dynamic_.size();
  b.texture = MaterialTexture(material, textures_->white().id);
  // The camera's right and up in the world: the rows of the view's rotation.
  const Vector3 right(pass.view[0][0], pass.view[1][0], pass.view[2][0]);
  // Matrices are indexed column first, so a fixed second index picks out a row.
  const Vector3 up(pass.view[0][1], pass.view[1][1], pass.view[2][1]);

  // Text may need several ranges, one for each atlas page, so AddText records its own and `b` is
  // dropped.
  if (auto* text = dynamic_cast<TextMesh*>(&renderer)) {
    AddText(*text, b.distance, out);
    return;
  }
  if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) {
    const GpuTexture tex = sprite->texture.valid() ? textures_->Get(sprite->texture) : textures_->Get(sprite->sprite);
    // A texture 200 pixels wide at 100 pixels per unit is 2 units wide, so hw is 1. A setting of 0
    // or less counts as 100.
    const float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    const float hw = static_cast<float>(tex.width) / ppu * 0.5f, hh = static_cast<float>(tex.height) / ppu * 0.5f;
    // Flipping swaps texture coordinates and leaves the corners in place, so the triangles keep
    // their winding.
    const float u0 = sprite->flipX ? 1.0f : 0.0f, u1 = 1 - u0, v0 = sprite->flipY ? 1.0f : 0.0f, v1 = 1 - v0;
    const Matrix4 m = t.localToWorldMatrix();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    AddQuad(dynamic_, {Vertex(at(-hw, -hh), MaterialUv(material, {u0, v0}), sprite->color),
                       Vertex(at(-hw, hh), MaterialUv(material, {u0, v1}), sprite->color),
                       Vertex(at(hw, hh), MaterialUv(material, {u1, v1}), sprite->color),
                       Vertex(at(hw, -hh), MaterialUv(material, {u1, v0}), sprite->color)});
    b.texture = tex.id;
  } else if (auto* ps = dynamic_cast<ParticleSystem*>(&renderer)) {
    // Particles whose material has no texture draw with the soft disc instead of plain white.
    if (!material.mainTexture.valid() && material.mainTextureName.empty()) b.texture = textures_->softDisc().id;
    const Matrix4 m = t.localToWorldMatrix();
    for (const ParticleSystem::Particle& p : ps->particles()) {
      // Just the centre goes through the object's matrix. The quad is built on the camera's axes,
      // so the object's rotation and scale do not turn or stretch it.
      const Vector3 centre = ps->simulateInWorldSpace ? p.position : Vector3(m * Vector4(p.position, 1));
      const float half = ps->SizeOf(p) * 0.5f;
      const Color c = ps->ColorOf(p);
      const Vector3 r = right * half, u = up * half;
      AddQuad(dynamic_, {Vertex(centre - r - u, MaterialUv(material, {0, 0}), c), Vertex(centre - r + u, MaterialUv(material, {0, 1}), c),
                         Vertex(centre + r + u, MaterialUv(material, {1, 1}), c), Vertex(centre + r - u, MaterialUv(material, {1, 0}), c)});
    }
    stats.particlesDrawn += ps->particleCount();
  } else if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) {
    std::vector<StripPoint> points;
    const std::size_t n = line->positions.size();
    // A closed line repeats its first point: 4 positions give 5 points, and i % n brings the last
    // back to 0. Two points stay open, since closing them would retrace the same segment.
    const std::size_t total = n + (line->loop && n > 2 ? 1 : 0);
    for (std::size_t i = 0; i < total; ++i) {
      Vector3 p = line->positions[i % n];
      if (!line->useWorldSpace) p = t.TransformPoint(p);
      points.push_back({p, 0, {}, 0});
    }
    // Widths and colours below are blended by u, so the numbering must come first.
    NumberByLength(points);
    for (StripPoint& p : points) {
      p.width = Lerp(line->startWidth, line->endWidth, p.u);
      p.color = LerpColor(line->startColor, line->endColor, p.u);
    }
    AddStrip(dynamic_, points, pass.position, material);
  } else if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) {
    std::vector<StripPoint> points;
    const float now = engine_.time().time;
    for (auto it = trail->points().rbegin(); it != trail->points().rend(); ++it) {
      // In a trail of 2 s, a point 0.5 s old has age 0.25, a quarter of the way from the start
      // values to the end values. Width and colour follow age, while u follows length. A lifetime
      // of 0 or less gives the end values throughout.
      const float age = trail->time > 0 ? Clamp01((now - it->time) / trail->time) : 1;
      points.push_back({it->position, Lerp(trail->startWidth, trail->endWidth, age),
                        LerpColor(trail->startColor, trail->endColor, age), 0});
    }
    NumberByLength(points);
    AddStrip(dynamic_, points, pass.position, material);
  }
  b.count = dynamic_.size() - b.first;
  // A renderer that added nothing, such as a line of one point, leaves no entry to draw.
  if (b.count > 0) out.push_back(b);
}

// Turns the laid-out glyphs into quads in the text's own plane, with one entry in `out` for each
// atlas page used. The entries share one distance and sorting order, so the text sorts as a whole
// against other things.
void GlBackend::AddText(TextMesh& text, float distance, std::vector<Blended>& out) {
  FontLibrary& fonts = engine_.Module<FontLibrary>();
  const TextLayout& layout = text.layout();
  const float scale = text.scale();
  const int size = text.pixelSize();
  const Matrix4 m = text.transform().localToWorldMatrix();
  const Material& material = text.drawnMaterial();
  auto at = [&](float x, float y) { return Vector3(m * Vector4(x * scale, y * scale, 0, 1)); };
  // Glyphs of one atlas page draw together.
  std::map<int, std::vector<DynamicVertex>> byPage;
  for (const PlacedGlyph& g : layout.glyphs) {
    if (!g.hasInk()) continue;
    const GlyphCell cell = atlas_.Find(fonts, g.font, g.glyphIndex, size);
    if (!cell.drawable()) continue;
    const Color c = g.style.ShownColor(text.color);
    AddQuad(byPage[cell.page], {Vertex(at(g.min.x, g.min.y), cell.uvMin, c),
                                Vertex(at(g.min.x, g.max.y), {cell.uvMin.x, cell.uvMax.y}, c),
                                Vertex(at(g.max.x, g.max.y), cell.uvMax, c),
                                Vertex(at(g.max.x, g.min.y), {cell.uvMax.x, cell.uvMin.y}, c)});
  }
  for (auto& [page, vertices] : byPage) {
    Blended b;
    b.sortingOrder = text.sortingOrder;
    b.distance = distance;
    b.material = &material;
    // With 40 glyphs on page 0 and 2 on page 1, the ranges are 240 and 12 vertices, one after the
    // other.
    b.first = dynamic_.size();
    b.count = vertices.size();
    b.glyphPage = page;
    dynamic_.insert(dynamic_.end(), vertices.begin(), vertices.end());
    out.push_back(b);
  }
}

}  // namespace eng::detail
