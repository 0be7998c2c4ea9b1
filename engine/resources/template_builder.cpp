#include "engine/resources/template_builder.h"

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/component_registry.h"

namespace eng {
namespace {

BindingList MakeBindings(const CompiledEvent& event, const InstanceContext& instance) {
  BindingList list;
  list.reserve(event.bindings.size());
  for (const CompiledBinding& b : event.bindings) {
    Object* target = instance.ObjectAt(b.target);
    Component* component = target ? b.component->FindOn(*target) : nullptr;
    if (!component) {
      // Which components an object has is only settled once a copy is built.
      if (!*b.reportedMissing) {
        *b.reportedMissing = true;
        Log::Error(b.where + ": the target has no " + b.component->name() + "; binding left out");
      }
      continue;
    }
    list.emplace_back(Ref<Component>(component), b.operation, b.argument);
  }
  return list;
}

}  // namespace

std::vector<Object*> BuildGraph(Engine& engine, const TemplateGraph& graph, const BuildOptions& options) {
  engine.BeginConstruction();
  const std::size_t count = graph.nodes.size();
  std::vector<Object*> objects(count, nullptr);

  // Objects and their hierarchy first, so components see their final place when they wake.
  for (std::size_t i = 0; i < count; ++i) {
    const TemplateNode& node = graph.nodes[i];
    Object& o = engine.CreateObject(i == 0 && !options.rootName.empty() ? options.rootName : node.name);
    if (!node.tag.empty()) o.SetTag(node.tag);
    if (node.layer != 0) o.SetLayer(node.layer);
    Transform& t = o.transform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    Transform* parent = node.parent >= 0 ? &objects[static_cast<std::size_t>(node.parent)]->transform()
                                         : options.parent;
    if (parent) t.SetParent(parent, false);
    objects[i] = &o;
  }
  if (count > 0 && (options.position || options.rotation)) {
    Transform& root = objects.front()->transform();
    if (options.position) root.SetPosition(*options.position);
    if (options.rotation) root.SetRotation(*options.rotation);
  }
  // Inactive objects before any component is added: theirs then wait for the first activation.
  for (std::size_t i = 0; i < count; ++i) {
    if (!graph.nodes[i].active) objects[i]->SetActive(false);
  }

  struct Made {
    Component* component;
    const CompiledComponent* compiled;
    std::size_t node;
  };
  std::vector<Made> made;
  for (std::size_t i = 0; i < count; ++i) {
    for (const auto& compiled : graph.nodes[i].components) {
      if (Component* c = ComponentRegistry::Attach(*objects[i], *compiled->type, compiled->enabled)) {
        made.push_back({c, compiled.get(), i});
      } else {
        Log::Error(graph.source + ": object \"" + objects[i]->name() + "\": component \"" + compiled->type->name() +
                   "\" could not be made; left out");
      }
    }
  }
  // Fields after every component exists: references may name any of them.
  for (const Made& m : made) {
    InstanceContext instance(objects, static_cast<std::size_t>(graph.nodes[m.node].origin));
    for (const auto& field : m.compiled->fields) field(*m.component, instance);
    for (const CompiledEvent& event : m.compiled->events) event.setter(*m.component, MakeBindings(event, instance));
  }
  engine.EndConstruction();
  return objects;
}

}  // namespace eng
