/*
 * Prepares an engine for the arena's content template, builds the template there and returns
 * references to the boxes. The layer name, tag, component types and assets root are set before the
 * template is loaded and built.
 */
#include "tests/support/test_arena.h"

#include <stdexcept>

#include "engine/physics/physics_components.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resources.h"
#include "engine/resources/template_builder.h"

namespace testsupport {

Arena BuildArena(eng::Engine& engine) {
  engine.tagsAndLayers().SetLayerName(kSceneColliderLayer, "L_SceneCollider");
  engine.tagsAndLayers().AddTag("T_Collider");
  auto& registry = engine.Module<eng::ComponentRegistry>();
  // BoxCollider stands for the whole set here: an engine that already knows it is not given the
  // physics components again.
  if (!registry.Find("BoxCollider")) eng::RegisterPhysicsComponents(registry);
  auto& resources = engine.Module<eng::Resources>();
  if (resources.root().empty()) resources.SetRoot(DUSKFRONT_BUILD_ASSETS_DIR);
  auto arenaTemplate = resources.LoadTemplate("Tests/Arena");
  if (!arenaTemplate) throw std::runtime_error("the content template Tests/Arena is missing from the assets");

  Arena arena;
  // Built in `engine`, which need not be the current one (Instantiate builds in the current engine).
  eng::BuildOptions options;
  options.rootName = arenaTemplate->name() + "(Clone)";
  eng::Transform& root = eng::BuildGraph(engine, arenaTemplate->graph(), options).front()->transform();
  // Only the root's direct children are listed; the root itself is not.
  for (int i = 0; i < root.childCount(); ++i) arena.objects.emplace_back(&root.GetChild(i).object());
  return arena;
}

}  // namespace testsupport
