/*
 * Both loaders share one route: normalise the path, look in the cache, find the file, read it
 * whole and hand the text to a parser, whose result is shared from then on. Failures are
 * remembered as well as successes, so a path that normalises is tried once until ClearCache
 * empties the maps.
 */
#include "engine/render/render_assets.h"

#include <fstream>
#include <iterator>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"

namespace eng {

RenderAssets::RenderAssets(Engine& engine) : EngineModule(engine) {}

// Callers that hold a material or mesh keep it alive through their shared pointer; the next load
// of any path, a failed one included, reads the file again.
void RenderAssets::ClearCache() {
  materials_.clear();
  meshes_.clear();
}

template <class T, class Parse>
std::shared_ptr<T> RenderAssets::Load(std::map<std::string, std::shared_ptr<T>, std::less<>>& cache,
                                      std::string_view path, std::string_view extension, std::string_view kind,
                                      Parse&& parse) {
  auto normalised = NormalizeResourcePath(path);
  if (!normalised) return nullptr;
  // A failure is cached as an empty entry, so it is logged once, not every frame.
  if (auto it = cache.find(*normalised); it != cache.end()) return it->second;
  // The empty entry goes in before the file is looked for, so the early return below leaves it
  // behind as the remembered failure.
  std::shared_ptr<T>& slot = cache[*normalised];
  auto file = engine().Module<Resources>().Locate(*normalised, extension);
  if (!file) {
    Log::Error(std::string(kind) + ": no " + std::string(extension) + " file at \"" + *normalised + "\"");
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string problems;
  auto parsed = parse(text, *normalised, problems);
  // A file with one bad key reports a problem and still parses, so logging and storing are decided
  // separately.
  if (!problems.empty()) Log::Error(std::string(kind) + " \"" + *normalised + "\": " + problems);
  if (parsed) slot = std::make_shared<T>(std::move(*parsed));
  return slot;
}

std::shared_ptr<Material> RenderAssets::LoadMaterial(std::string_view path) {
  return Load(materials_, path, ".mat", "Material",
              [](std::string_view text, std::string_view name, std::string& problems) {
                return ParseMaterialFile(text, name, problems);
              });
}

std::shared_ptr<const Mesh> RenderAssets::LoadMesh(std::string_view path) {
  return Load(meshes_, path, ".mesh", "Mesh", [](std::string_view text, std::string_view, std::string& problems) {
    return ParseMeshFile(text, problems);
  });
}

}  // namespace eng
