// A template or scene as it is kept once read: its objects flattened into
// one list in template order (each parent before its children), each with
// its components and their field setters ready to run. Nested template
// instances are copied in, so building a copy is one walk of this list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/operation_binding.h"

namespace eng {

struct CompiledBinding {
  int target = 0;  // node, relative to the origin of the template that authored it
  const ComponentTypeInfo* component = nullptr;
  std::shared_ptr<const OperationInfo> operation;
  OperationArg argument;
  // Whether the target object turned out to lack the component (logged once).
  std::shared_ptr<bool> reportedMissing = std::make_shared<bool>(false);
  std::string where;  // for that message
};

struct CompiledEvent {
  ComponentTypeInfo::EventSetter setter;
  std::vector<CompiledBinding> bindings;
};

struct CompiledComponent {
  const ComponentTypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<ComponentTypeInfo::Applier> fields;
  std::vector<CompiledEvent> events;
};

struct TemplateNode {
  std::string name;
  int parent = -1;  // index in the list; -1 for a root
  // Index of the root of the template that authored this node; the node
  // numbers inside its fields and bindings count from there. 0 for scene objects.
  int origin = 0;
  std::string tag;  // empty: left "Untagged"
  int layer = 0;
  bool active = true;
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
  Vector3 scale{1, 1, 1};
  // Shared with the template a nested instance came from.
  std::vector<std::shared_ptr<const CompiledComponent>> components;
};

struct TemplateGraph {
  std::string source;  // "Template \"Effect/Blast\"" or "Scene \"Scenes/City\"", for messages
  std::vector<TemplateNode> nodes;
};

}  // namespace eng
