// The built-in primitives, made once on first use and never changed. The
// round ones are coarse (352 and 256 triangles): a software rasteriser
// pays for every triangle, and per-pixel lighting hides the facets.
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/mesh.h"

namespace eng {
namespace {

// One flat face: `right` and `up` as a viewer in front of it sees them, so
// the texture reads the right way round and the corners wind counter-clockwise.
void AddFace(Mesh& m, Vector3 centre, Vector3 right, Vector3 up, Vector3 normal) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
  const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    m.vertices.push_back(corners[i]);
    m.normals.push_back(normal);
    m.uv.push_back(uvs[i]);
  }
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.triangles.push_back(base + i);
}

Mesh MakeCube() {
  Mesh m;
  const float h = 0.5f;
  AddFace(m, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, vec3::back);
  AddFace(m, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, vec3::forward);
  AddFace(m, {h, 0, 0}, {0, 0, h}, {0, h, 0}, vec3::right);
  AddFace(m, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, vec3::left);
  AddFace(m, {0, h, 0}, {h, 0, 0}, {0, 0, h}, vec3::up);
  AddFace(m, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, vec3::down);
  return m;
}

// A surface of revolution around y from a profile of (radius, height,
// normal-in-profile) points, bottom to top. Triangles are turned to face
// outward by their normals, so the profile's direction does not matter.
struct ProfilePoint {
  float radius;
  float y;
  Vector2 normal;  // (outward, up)
  float v;
};

Mesh Revolve(const std::vector<ProfilePoint>& profile, int segments) {
  Mesh m;
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / static_cast<float>(segments);
      float a = u * 2 * std::numbers::pi_v<float>;
      float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({p.radius * c, p.y, p.radius * sn});
      m.normals.push_back(Normalized(Vector3{p.normal.x * c, p.normal.y, p.normal.x * sn}));
      m.uv.push_back({1 - u, p.v});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      for (std::array<std::uint32_t, 3> t : {std::array<std::uint32_t, 3>{a, b, d}, std::array<std::uint32_t, 3>{a, d, c}}) {
        Vector3 face = glm::cross(m.vertices[t[2]] - m.vertices[t[0]], m.vertices[t[1]] - m.vertices[t[0]]);
        if (Magnitude(face) < 1e-9f) continue;  // the collapsed triangles at a pole
        Vector3 outward = m.normals[t[0]] + m.normals[t[1]] + m.normals[t[2]];
        if (glm::dot(face, outward) < 0) std::swap(t[1], t[2]);
        m.triangles.insert(m.triangles.end(), t.begin(), t.end());
      }
    }
  }
  return m;
}

// A hemisphere of radius r centred at height y0, from its equator to its pole.
void AddCap(std::vector<ProfilePoint>& profile, float r, float y0, float vFrom, float vTo, bool top, int rings) {
  for (int i = 0; i <= rings; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rings);
    float lat = (top ? t : 1 - t) * std::numbers::pi_v<float> / 2;
    float c = std::cos(lat), s = std::sin(lat);
    float sign = top ? 1.0f : -1.0f;
    profile.push_back({r * c, y0 + sign * r * s, {c, sign * s}, vFrom + (vTo - vFrom) * t});
  }
}

Mesh MakeSphere() {
  std::vector<ProfilePoint> profile;
  const int rings = 12;
  for (int i = 0; i <= rings; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(rings);
    float lat = -std::numbers::pi_v<float> / 2 + t * std::numbers::pi_v<float>;
    float c = std::cos(lat), s = std::sin(lat);
    profile.push_back({0.5f * c, 0.5f * s, {c, s}, t});
  }
  return Revolve(profile, 16);
}

Mesh MakeCapsule() {
  std::vector<ProfilePoint> profile;
  AddCap(profile, 0.5f, -0.5f, 0.0f, 0.25f, false, 4);
  AddCap(profile, 0.5f, 0.5f, 0.75f, 1.0f, true, 4);
  return Revolve(profile, 16);
}

Mesh MakePlane() {
  Mesh m;
  AddFace(m, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, vec3::up);
  return m;
}

Mesh MakeQuad() {
  Mesh m;
  AddFace(m, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, vec3::back);
  return m;
}

}  // namespace

std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type) {
  // Immutable once made; shared by every renderer of the primitive.
  static const std::array<std::shared_ptr<const Mesh>, 5> meshes{
      std::make_shared<const Mesh>(MakeCube()), std::make_shared<const Mesh>(MakeSphere()),
      std::make_shared<const Mesh>(MakeCapsule()), std::make_shared<const Mesh>(MakePlane()),
      std::make_shared<const Mesh>(MakeQuad())};
  auto index = static_cast<std::size_t>(type);
  return index < meshes.size() ? meshes[index] : meshes[0];
}

}  // namespace eng
