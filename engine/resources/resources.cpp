#include "engine/resources/resources.h"

#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/detail/template_compiler.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/tags_layers_file.h"

namespace eng {
namespace {

constexpr std::string_view kTextExtension = ".txt";
constexpr std::string_view kTemplateExtension = ".prefab";
constexpr std::string_view kTagsAndLayers = "ProjectSettings/TagsAndLayers";

std::string LastSegment(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

struct Resources::Cache {
  std::unordered_map<std::string, std::shared_ptr<const TextAsset>> texts;
  std::unordered_map<std::string, std::shared_ptr<const ObjectTemplate>> templates;
  // Templates being read right now: one that nests itself must not recurse forever.
  std::unordered_set<std::string> templatesInProgress;
};

Resources::Resources(Engine& engine) : EngineModule(engine), cache_(std::make_unique<Cache>()) {
  SetRoot(engine.config().assetsRoot);
}

Resources::~Resources() = default;

void Resources::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  ClearCache();
  if (root_.empty()) return;
  if (auto file = Locate(kTagsAndLayers, ".json")) LoadTagsAndLayers(*file, engine().tagsAndLayers());
}

void Resources::ClearCache() {
  cache_->texts.clear();
  cache_->templates.clear();
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path, std::string_view extension) const {
  auto normalised = NormalizeResourcePath(path);
  if (!normalised || root_.empty()) return std::nullopt;
  std::string name = *normalised;
  if (!extension.empty() && extension.front() != '.') name += '.';
  name += extension;
  std::filesystem::path file = root_ / name;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

bool Resources::Exists(std::string_view path) const {
  auto normalised = detail::NormalizePathQuietly(path);
  if (!normalised || root_.empty()) return false;
  std::filesystem::path wanted = root_ / *normalised;
  std::error_code ec;
  std::filesystem::directory_iterator it(wanted.parent_path(), ec), end;
  if (ec) return false;
  // Any kind: a file of that name with whatever extension it has.
  const std::filesystem::path stem = wanted.filename();
  for (; it != end; it.increment(ec)) {
    if (ec) return false;
    if (it->path().stem() == stem && it->is_regular_file(ec)) return true;
  }
  return false;
}

std::shared_ptr<const TextAsset> Resources::LoadText(std::string_view path) {
  auto normalised = NormalizeResourcePath(path);
  if (!normalised) return nullptr;
  if (auto it = cache_->texts.find(*normalised); it != cache_->texts.end()) return it->second;
  if (root_.empty()) {
    Log::Error("LoadText: no assets root is set (\"" + *normalised + "\")");
    return nullptr;
  }
  auto file = Locate(*normalised, kTextExtension);
  if (!file) {
    Log::Error("LoadText: no text asset at \"" + *normalised + "\"");
    return nullptr;
  }
  auto text = detail::ReadWholeFile(*file);
  if (!text) {
    Log::Error("LoadText: \"" + file->string() + "\" cannot be read");
    return nullptr;
  }
  // A byte-order mark is an encoding detail, not text: "LogCfg" flags must read as written.
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  auto asset = std::make_shared<const TextAsset>(LastSegment(*normalised), std::move(*text));
  cache_->texts.emplace(*normalised, asset);
  return asset;
}

std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(std::string_view path) {
  auto normalised = NormalizeResourcePath(path);
  if (!normalised) return nullptr;
  if (auto it = cache_->templates.find(*normalised); it != cache_->templates.end()) return it->second;
  if (root_.empty()) {
    Log::Error("LoadTemplate: no assets root is set (\"" + *normalised + "\")");
    return nullptr;
  }
  if (cache_->templatesInProgress.count(*normalised)) {
    Log::Error("LoadTemplate: \"" + *normalised + "\" contains an instance of itself");
    return nullptr;
  }
  auto file = Locate(*normalised, kTemplateExtension);
  if (!file) {
    Log::Error("LoadTemplate: no template at \"" + *normalised + "\"");
    return nullptr;
  }
  auto text = detail::ReadWholeFile(*file);
  if (!text) {
    Log::Error("LoadTemplate: \"" + file->string() + "\" cannot be read");
    return nullptr;
  }
  nlohmann::ordered_json root;
  try {
    root = nlohmann::ordered_json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Template \"" + *normalised + "\": damaged JSON (" + e.what() + ")");
    return nullptr;
  }
  cache_->templatesInProgress.insert(*normalised);
  std::optional<TemplateGraph> graph = CompileTemplateGraph(*this, root, *normalised);
  cache_->templatesInProgress.erase(*normalised);
  if (!graph || graph->nodes.empty()) return nullptr;
  auto tmpl = std::make_shared<const ObjectTemplate>(*normalised, std::move(*graph));
  cache_->templates.emplace(*normalised, tmpl);
  return tmpl;
}

std::shared_ptr<const TextAsset> LoadText(std::string_view path) {
  return Engine::Current().Module<Resources>().LoadText(path);
}

std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path) {
  return Engine::Current().Module<Resources>().LoadTemplate(path);
}

}  // namespace eng
