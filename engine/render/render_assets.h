// Materials (".mat") and meshes (".mesh") loaded from content by resource
// path, each read once and shared. A missing or damaged file is logged once
// and gives nothing; callers draw something plain instead.
//
// A material file (every key optional):
//   {"shader": "Standard", "color": [1, 1, 1, 1], "rimColor": [0, 0, 0, 1], "rimPower": 2,
//    "tintColor": [0.5, 0.5, 0.5, 0.5], "mainTexture": "Textures/Floor",
//    "mainTextureOffset": [0, 0], "mainTextureScale": [1, 1]}
// A mesh file: flat number lists, three per vertex and normal, two per uv:
//   {"vertices": [x, y, z, ...], "normals": [...], "uv": [...], "triangles": [0, 1, 2, ...]}
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/engine_module.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

class RenderAssets : public EngineModule {
 public:
  explicit RenderAssets(Engine& engine);

  std::shared_ptr<Material> LoadMaterial(std::string_view path);
  std::shared_ptr<const Mesh> LoadMesh(std::string_view path);
  void ClearCache();

 private:
  template <class T, class Parse>
  std::shared_ptr<T> Load(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache, std::string_view path,
                          std::string_view extension, std::string_view kind, Parse&& parse);

  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes_;
};

// Readers of the two file kinds; `problems` lists what was left out (a bad
// key keeps the rest of the file); nothing when the text is not usable at all.
std::optional<Material> ParseMaterialFile(std::string_view text, std::string_view name, std::string& problems);
std::optional<Mesh> ParseMeshFile(std::string_view text, std::string& problems);

}  // namespace eng
