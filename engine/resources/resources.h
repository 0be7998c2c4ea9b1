// Resources: content built into the assets folder, loaded by path.
//
// A resource path may use "\" or "/" and has no extension ("Weapon\Prefabs\AK47",
// "Configs/RoleArgs"). It is normalised to "/" separators and confined to the
// assets root: ".." segments, absolute paths and drive letters are refused
// with a logged error. Loaded assets are cached by normalised path.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/engine_module.h"
#include "engine/core/math.h"

namespace eng {

class Object;
class Transform;
class ObjectTemplate;  // defined in engine/resources/object_template.h

class TextAsset {
 public:
  TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  const std::string& name() const { return name_; }  // last segment of its path
  const std::string& text() const { return text_; }

 private:
  std::string name_;
  std::string text_;
};

// The normalised form of a resource path, or nothing (with a logged error)
// when the path would leave the assets root.
std::optional<std::string> NormalizeResourcePath(std::string_view path);

class Resources : public EngineModule {
 public:
  explicit Resources(Engine& engine);
  ~Resources() override;

  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root);

  // Empty (and logged at error level) when the path is refused or nothing is there.
  std::shared_ptr<const TextAsset> LoadText(std::string_view path);
  std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path);
  // Whether a resource of any kind exists at the path; logs nothing.
  bool Exists(std::string_view path) const;

  // The file of a resource (for kinds loaded by other modules: textures,
  // audio clips, animator controllers, fonts); empty when refused or missing.
  std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension) const;

  void ClearCache();

 private:
  struct Cache;
  std::filesystem::path root_;
  std::unique_ptr<Cache> cache_;
};

// Game-facing helpers on the current engine.
std::shared_ptr<const TextAsset> LoadText(std::string_view path);
std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path);

// A copy of a template: wake calls run before it returns, in template order.
// The copy is named after the template followed by "(Clone)". Without a
// position the copy takes the template's own root pose.
Object& Instantiate(const ObjectTemplate& tmpl, Transform* parent = nullptr);
Object& Instantiate(const ObjectTemplate& tmpl, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);

}  // namespace eng
