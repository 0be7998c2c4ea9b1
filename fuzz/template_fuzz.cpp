// Templates and scenes: a JSON document with "objects" is read as a scene,
// any other as a template file in the content; what is read is built with
// every component type the game registers (fields set, wake calls run) and
// destroyed again.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/shell/all_components.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/resources/template_builder.h"
#include "engine/resources/detail/template_compiler.h"
#include "fuzz/fuzz_support.h"

namespace {

void BuildScene(eng::Engine& engine, const nlohmann::ordered_json& document) {
  const std::optional<eng::TemplateGraph> graph =
      eng::CompileSceneGraph(engine.Module<eng::Resources>(), document, "Scenes/Fuzz");
  if (graph) eng::BuildGraph(engine, *graph, eng::BuildOptions{});
}

void BuildTemplate(eng::Engine& engine, std::string_view text) {
  eng::Resources& resources = engine.Module<eng::Resources>();
  // Under a name of its own so that it may name itself as a nested template.
  fuzz::WriteFile(resources.root() / "Fuzz" / "Input.prefab", text);
  resources.ClearCache();
  if (const auto made = resources.LoadTemplate("Fuzz/Input")) eng::Instantiate(*made);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::Engine& engine = fuzz::TheEngine();
  static const bool registered = (RegisterAllComponents(engine.Module<eng::ComponentRegistry>()), true);
  (void)registered;
  const std::string_view text = fuzz::Text(data, size);
  const auto document = nlohmann::ordered_json::parse(text, nullptr, false);
  if (document.is_object() && document.contains("objects")) {
    BuildScene(engine, document);
  } else {
    BuildTemplate(engine, text);
  }
  for (eng::Object* object : engine.RootObjects()) engine.DestroyImmediate(*object);
  return 0;
}
