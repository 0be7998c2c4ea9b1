// The .mesh reader (see render_assets.h for the format).
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/render/render_assets.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// A flat list of numbers in groups of `width`; false when it is not one.
bool ReadGroups(const Json& value, std::size_t width, std::vector<float>& out) {
  // An empty array passes, since 0 % width is 0.
  if (!value.is_array() || value.size() % width != 0) return false;
  out.reserve(value.size());
  for (const Json& v : value) {
    if (!v.is_number()) return false;
    // Appends, and may leave the leading numbers behind on failure, so callers clear `out` before
    // using it again.
    out.push_back(v.get<float>());
  }
  return true;
}

}  // namespace

// `problems` serves both outcomes: with no mesh it ends with the reason, with a mesh it lists what
// was left out.
std::optional<Mesh> ParseMeshFile(std::string_view text, std::string& problems) {
  // The false turns exceptions off: bad syntax comes back as a discarded value, tested next.
  Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    problems = "not a JSON object";
    return std::nullopt;
  }
  Mesh m;
  std::vector<float> f;
  if (!root.contains("vertices") || !ReadGroups(root["vertices"], 3, f)) {
    problems = "\"vertices\" must be a list of numbers, three per vertex";
    return std::nullopt;
  }
  for (std::size_t i = 0; i < f.size(); i += 3) m.vertices.push_back({f[i], f[i + 1], f[i + 2]});
  if (root.contains("normals")) {
    f.clear();
    if (ReadGroups(root["normals"], 3, f)) {
      for (std::size_t i = 0; i < f.size(); i += 3) m.normals.push_back({f[i], f[i + 1], f[i + 2]});
    } else {
      problems = "\"normals\" left out (not three numbers per normal); ";
    }
  }
  if (root.contains("uv")) {
    f.clear();
    if (ReadGroups(root["uv"], 2, f)) {
      for (std::size_t i = 0; i < f.size(); i += 2) m.uv.push_back({f[i], f[i + 1]});
    } else {
      problems += "\"uv\" left out (not two numbers per vertex); ";
    }
  }
  // A missing key becomes a null value, which fails the array test below just as a wrong type
  // does. An empty list passes and gives a mesh without triangles.
  const Json& tris = root.contains("triangles") ? root["triangles"] : Json();
  if (!tris.is_array()) {
    problems += "\"triangles\" must be a list of vertex indices";
    return std::nullopt;
  }
  for (const Json& t : tris) {
    // Fractions and 1.0 are refused, as they are stored as floats. The range is checked before the
    // cast to 32 bits, where 4294967296 would otherwise wrap to index 0.
    if (!t.is_number_integer() || t.get<std::int64_t>() < 0 ||
        t.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
      problems += "\"triangles\" holds something that is not a vertex index";
      return std::nullopt;
    }
    m.triangles.push_back(static_cast<std::uint32_t>(t.get<std::int64_t>()));
  }
  // Normals and uv that do not fit are dropped (normals are then computed);
  // bad triangles make the mesh unusable.
  if (!m.normals.empty() && m.normals.size() != m.vertices.size()) {
    problems += "normals do not match the vertices, computed instead; ";
    m.normals.clear();
  }
  if (!m.uv.empty() && m.uv.size() != m.vertices.size()) {
    problems += "uv do not match the vertices, left out; ";
    m.uv.clear();
  }
  // Mismatched normals and uv are already gone, so only the index count or an index out of range
  // can still fail here.
  if (auto problem = m.Problem()) {
    problems += *problem;
    return std::nullopt;
  }
  if (m.normals.empty()) m.RecalculateNormals();
  // Notes about dropped data end in a separator; with no fatal message following, the last one is
  // cut off.
  if (problems.ends_with("; ")) problems.resize(problems.size() - 2);
  return m;
}

}  // namespace eng
