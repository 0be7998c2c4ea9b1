/*
 * Hands out numeric handles for textures and keeps one record for each. Image files and render
 * textures share the record list and the name table, so a name stands for one texture of either
 * kind. Records are only ever appended, which keeps a handle's id pointing at the same record.
 */
#include "engine/render/textures.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/resources.h"

namespace eng {

Textures::Textures(Engine& engine) : EngineModule(engine) {}

TextureHandle Textures::Find(std::string_view name) const {
  // The name is tried as given first, because a render texture is stored under its raw name, not a
  // normalised one.
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  if (auto normalised = NormalizeResourcePath(name)) {
    it = byName_.find(*normalised);
    if (it != byName_.end()) return it->second;
  }
  return {};
}

TextureHandle Textures::Load(std::string_view path) {
  if (auto it = byName_.find(path); it != byName_.end()) return it->second;
  auto normalised = NormalizeResourcePath(path);
  if (!normalised) return {};
  if (auto it = byName_.find(*normalised); it != byName_.end()) return it->second;
  // Checked after the name table, so a render texture created later under a path that failed
  // before is still found.
  if (missing_.contains(*normalised)) return {};
  Resources& resources = engine().Module<Resources>();
  for (std::string_view extension : kImageExtensions) {
    if (auto file = resources.Locate(*normalised, extension)) {
      TextureInfo info;
      info.name = *normalised;
      info.file = *file;
      infos_.push_back(std::move(info));
      // The id is the list's size after the append: the first texture gets id 1 and sits at index
      // 0, leaving 0 for "no texture".
      TextureHandle handle{static_cast<std::uint32_t>(infos_.size())};
      byName_.emplace(*normalised, handle);
      return handle;
    }
  }
  // Once per path: a widget asks again every frame it is drawn.
  missing_.emplace(*normalised, true);
  Log::Error("Texture: no image at \"" + *normalised + "\"");
  return {};
}

TextureHandle Textures::CreateRenderTexture(std::string_view name, int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    Log::Error("CreateRenderTexture: size " + std::to_string(width) + " x " + std::to_string(height) +
               " of \"" + std::string(name) + "\" is refused (1 to 8192 each)");
    return {};
  }
  // An empty name is never looked up or stored, so each unnamed call makes a new texture,
  // reachable only by its handle.
  if (!name.empty()) {
    if (auto it = byName_.find(name); it != byName_.end()) {
      const TextureInfo& existing = infos_[it->second.id - 1];
      if (existing.renderTarget && existing.width == width && existing.height == height) return it->second;
      Log::Error("CreateRenderTexture: the name \"" + std::string(name) + "\" is taken by another texture");
      return {};
    }
  }
  TextureInfo info;
  info.name = std::string(name);
  info.width = width;
  info.height = height;
  info.renderTarget = true;
  infos_.push_back(std::move(info));
  TextureHandle handle{static_cast<std::uint32_t>(infos_.size())};
  if (!name.empty()) byName_.emplace(std::string(name), handle);
  return handle;
}

const TextureInfo* Textures::Info(TextureHandle handle) const {
  // With 3 records, id 3 is the last valid one. The pointer returned goes into the vector, so
  // don't keep it across a call that adds a texture.
  if (!handle.valid() || handle.id > infos_.size()) return nullptr;
  return &infos_[handle.id - 1];
}

}  // namespace eng
