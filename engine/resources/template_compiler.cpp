#include "engine/resources/detail/template_compiler.h"

#include <cmath>
#include <initializer_list>
#include <limits>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/resources/object_template.h"
#include "engine/resources/resource_path.h"
#include "engine/resources/resources.h"

namespace eng {
namespace {

using Json = nlohmann::ordered_json;

// A JSON number that fits a float (JSON allows 1e300; a float does not).
bool ToFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(d);
  return true;
}

std::string KindOf(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a number with a fraction";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    default: return "a value";
  }
}

class GraphCompiler final : public FieldContext {
 public:
  GraphCompiler(Resources& resources, std::string source, bool sceneLevel)
      : resources_(resources),
        registry_(resources.engine().Module<ComponentRegistry>()),
        tags_(resources.engine().tagsAndLayers()),
        source_(std::move(source)),
        sceneLevel_(sceneLevel) {}

  // Pass one: the object tree, with nested templates copied in.
  int AddNode(const Json& node, int parent, const std::string& parentPath, const std::string* rootName);
  // Pass two, once every object is known: components, fields, references and bindings.
  void CompileComponents();

  TemplateGraph TakeGraph() {
    graph_.source = source_;
    return std::move(graph_);
  }

  // FieldContext
  int ResolveObject(std::string_view path) override;
  void Error(std::string_view message) override { Log::Error(Where() + ": " + std::string(message)); }
  std::string Where() const override {
    std::string where = source_ + ": object \"" + objectPath_ + "\"";
    if (!componentName_.empty()) where += ", component \"" + componentName_ + "\"";
    if (!field().empty()) where += ", field \"" + field() + "\"";
    return where;
  }
  const ComponentRegistry& registry() const override { return registry_; }

 private:
  struct PendingComponents {
    int node;
    const Json* components;
    std::string objectPath;
  };

  void ObjectError(const std::string& objectPath, std::string_view message) const {
    Log::Error(source_ + ": object \"" + objectPath + "\": " + std::string(message));
  }
  void CheckKeys(const Json& node, std::initializer_list<std::string_view> allowed, const std::string& objectPath,
                 std::string_view what) const;
  void ReadTransform(const Json& transform, TemplateNode& node, const std::string& objectPath) const;
  bool ReadVector(const Json& value, Vector3& out) const;
  std::optional<ContentValue> Convert(const Json& value);
  void CompileComponent(const Json& component, CompiledComponent& out, int index);
  void CompileBindings(const Json& bindings, const ComponentTypeInfo& type, CompiledComponent& out);
  std::optional<CompiledBinding> CompileBinding(const Json& entry);
  int FindChild(int node, std::string_view name) const;

  Resources& resources_;
  const ComponentRegistry& registry_;
  const TagLayerTable& tags_;
  std::string source_;
  bool sceneLevel_;
  TemplateGraph graph_;
  std::vector<PendingComponents> pending_;
  std::vector<std::vector<int>> children_;

  // What messages name while components compile.
  std::string objectPath_;
  std::string componentName_;
};

void GraphCompiler::CheckKeys(const Json& node, std::initializer_list<std::string_view> allowed,
                              const std::string& objectPath, std::string_view what) const {
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (std::string_view key : allowed) known = known || it.key() == key;
    if (!known) ObjectError(objectPath, "unknown key \"" + it.key() + "\" in " + std::string(what) + "; ignored");
  }
}

bool GraphCompiler::ReadVector(const Json& value, Vector3& out) const {
  Vector3 v;
  if (!value.is_array() || value.size() != 3 || !ToFloat(value[0], v.x) || !ToFloat(value[1], v.y) ||
      !ToFloat(value[2], v.z)) {
    return false;
  }
  out = v;
  return true;
}

void GraphCompiler::ReadTransform(const Json& transform, TemplateNode& node, const std::string& objectPath) const {
  if (!transform.is_object()) {
    ObjectError(objectPath, "\"transform\" must be an object, got " + KindOf(transform));
    return;
  }
  CheckKeys(transform, {"position", "rotation", "scale"}, objectPath, "\"transform\"");
  if (auto it = transform.find("position"); it != transform.end() && !ReadVector(*it, node.position)) {
    ObjectError(objectPath, "\"position\" must be an array of 3 numbers");
  }
  if (auto it = transform.find("rotation"); it != transform.end()) {
    Vector3 euler;
    if (ReadVector(*it, euler)) {
      node.rotation = Euler(euler);
    } else {
      ObjectError(objectPath, "\"rotation\" must be an array of 3 numbers (Euler angles in degrees)");
    }
  }
  if (auto it = transform.find("scale"); it != transform.end()) {
    if (float s = 0; ToFloat(*it, s)) {
      node.scale = {s, s, s};
    } else if (!ReadVector(*it, node.scale)) {
      ObjectError(objectPath, "\"scale\" must be a number or an array of 3 numbers");
    }
  }
}

int GraphCompiler::AddNode(const Json& node, int parent, const std::string& parentPath, const std::string* rootName) {
  if (!node.is_object()) {
    ObjectError(parentPath.empty() ? "(object)" : parentPath + "/(child)", "an object node must be a JSON object, got " + KindOf(node) + "; left out");
    return -1;
  }
  auto nameIt = node.find("name");
  const bool badName = nameIt != node.end() && !nameIt->is_string();
  std::string name = nameIt != node.end() && !badName ? nameIt->get<std::string>() : std::string();
  if (rootName) name = *rootName;

  if (auto it = node.find("template"); it != node.end()) {
    std::string shown = name.empty() ? "(template instance)" : name;
    std::string objectPath = parentPath.empty() ? shown : parentPath + "/" + shown;
    CheckKeys(node, {"template", "name", "active", "transform"}, objectPath, "a template instance");
    if (!it->is_string()) {
      ObjectError(objectPath, "\"template\" must be a path string; the instance is left out");
      return -1;
    }
    std::shared_ptr<const ObjectTemplate> nested = resources_.LoadTemplate(it->get<std::string>());
    if (!nested) {
      ObjectError(objectPath, "the template \"" + it->get<std::string>() + "\" could not be loaded; the instance is left out");
      return -1;
    }
    const int offset = static_cast<int>(graph_.nodes.size());
    for (const TemplateNode& source : nested->graph().nodes) {
      TemplateNode copy = source;
      copy.parent = source.parent < 0 ? parent : source.parent + offset;
      copy.origin = source.origin + offset;
      graph_.nodes.push_back(std::move(copy));
    }
    TemplateNode& root = graph_.nodes[static_cast<std::size_t>(offset)];
    if (badName && !rootName) ObjectError(objectPath, "\"name\" must be a string");
    if (nameIt != node.end() && !badName) root.name = name;
    if (rootName) root.name = *rootName;
    if (auto a = node.find("active"); a != node.end()) {
      if (a->is_boolean()) {
        root.active = a->get<bool>();
      } else {
        ObjectError(objectPath, "\"active\" must be true or false");
      }
    }
    if (auto t = node.find("transform"); t != node.end()) ReadTransform(*t, root, objectPath);
    return offset;
  }

  if (!rootName && (nameIt == node.end() || badName)) name = "GameObject";
  std::string objectPath = parentPath.empty() ? name : parentPath + "/" + name;
  CheckKeys(node, {"name", "tag", "layer", "active", "transform", "components", "children"}, objectPath,
            "an object");
  if (badName && !rootName) ObjectError(objectPath, "\"name\" must be a string");

  TemplateNode out;
  out.name = name;
  out.parent = parent;
  out.origin = 0;
  if (auto it = node.find("tag"); it != node.end()) {
    if (!it->is_string()) {
      ObjectError(objectPath, "\"tag\" must be a string");
    } else if (!tags_.IsTag(it->get<std::string>())) {
      ObjectError(objectPath, "tag \"" + it->get<std::string>() + "\" is not defined (ProjectSettings/TagsAndLayers); left Untagged");
    } else {
      out.tag = it->get<std::string>();
    }
  }
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_string()) {
      int layer = tags_.NameToLayer(it->get<std::string>());
      if (layer < 0) {
        ObjectError(objectPath, "layer \"" + it->get<std::string>() + "\" is not defined; left at 0");
      } else {
        out.layer = layer;
      }
    } else if (it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() <= 31) {
      out.layer = it->get<int>();
    } else {
      ObjectError(objectPath, "\"layer\" must be a layer name or a number from 0 to 31; left at 0");
    }
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean()) {
      out.active = it->get<bool>();
    } else {
      ObjectError(objectPath, "\"active\" must be true or false");
    }
  }
  if (auto it = node.find("transform"); it != node.end()) ReadTransform(*it, out, objectPath);

  const int index = static_cast<int>(graph_.nodes.size());
  graph_.nodes.push_back(std::move(out));
  if (auto it = node.find("components"); it != node.end()) {
    if (it->is_array()) {
      pending_.push_back({index, &*it, objectPath});
    } else {
      ObjectError(objectPath, "\"components\" must be an array");
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      ObjectError(objectPath, "\"children\" must be an array");
    } else {
      for (const Json& child : *it) AddNode(child, index, objectPath, nullptr);
    }
  }
  return index;
}

int GraphCompiler::FindChild(int node, std::string_view name) const {
  const auto& list = node < 0 ? children_.back() : children_[static_cast<std::size_t>(node)];
  for (int child : list) {
    if (graph_.nodes[static_cast<std::size_t>(child)].name == name) return child;
  }
  return -1;
}

int GraphCompiler::ResolveObject(std::string_view path) {
  // Scene objects are found from the scene's roots; template objects from the template's root.
  int node = sceneLevel_ ? -1 : 0;
  std::string_view rest = path;
  while (!rest.empty()) {
    auto slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (segment.empty()) continue;
    node = FindChild(node, segment);
    if (node < 0) break;
  }
  if (node < 0) {
    Error("reference \"" + std::string(path) + "\" names no object in the " +
          (sceneLevel_ ? "scene" : "template"));
    return -1;
  }
  return node;
}

std::optional<ContentValue> GraphCompiler::Convert(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null: return ContentValue();
    case Json::value_t::boolean: return ContentValue::Bool(value.get<bool>());
    case Json::value_t::number_integer: return ContentValue::Int(value.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
      auto n = value.get<std::uint64_t>();
      if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return ContentValue::Float(static_cast<double>(n));
      }
      return ContentValue::Int(static_cast<std::int64_t>(n));
    }
    case Json::value_t::number_float: return ContentValue::Float(value.get<double>());
    case Json::value_t::string: return ContentValue::String(value.get<std::string>());
    case Json::value_t::array: {
      std::vector<ContentValue> items;
      items.reserve(value.size());
      for (const Json& item : value) {
        auto converted = Convert(item);
        if (!converted) return std::nullopt;
        items.push_back(std::move(*converted));
      }
      return ContentValue::Array(std::move(items));
    }
    case Json::value_t::object: {
      if (value.size() == 1 && value.begin().key() == "ref" && value.begin()->is_string()) {
        return ContentValue::Ref(value.begin()->get<std::string>());
      }
      if (value.size() == 1 && value.begin().key() == "asset" && value.begin()->is_string()) {
        std::string raw = value.begin()->get<std::string>();
        std::string why;
        auto normalised = detail::NormalizePathQuietly(raw, &why);
        if (!normalised) {
          Error("asset path \"" + raw + "\" is refused: " + why);
          return std::nullopt;
        }
        // Kept all the same: the module that loads it logs again, and the content can be fixed.
        if (!resources_.Exists(*normalised)) Error("asset \"" + *normalised + "\" does not exist");
        return ContentValue::Asset(std::move(*normalised));
      }
      std::vector<ContentMember> members;
      members.reserve(value.size());
      for (auto it = value.begin(); it != value.end(); ++it) {
        auto converted = Convert(*it);
        if (!converted) return std::nullopt;
        members.push_back({it.key(), std::move(*converted)});
      }
      return ContentValue::Object(std::move(members));
    }
    default:
      Error("holds a value JSON content cannot express");
      return std::nullopt;
  }
}

void GraphCompiler::CompileComponents() {
  // Children lists for reference paths; the last list holds the roots.
  children_.assign(graph_.nodes.size() + 1, {});
  for (std::size_t i = 0; i < graph_.nodes.size(); ++i) {
    int parent = graph_.nodes[i].parent;
    (parent < 0 ? children_.back() : children_[static_cast<std::size_t>(parent)]).push_back(static_cast<int>(i));
  }
  for (const PendingComponents& p : pending_) {
    objectPath_ = p.objectPath;
    TemplateNode& node = graph_.nodes[static_cast<std::size_t>(p.node)];
    int index = 0;
    for (const Json& component : *p.components) {
      auto compiled = std::make_shared<CompiledComponent>();
      CompileComponent(component, *compiled, index++);
      if (compiled->type) node.components.push_back(std::move(compiled));
    }
  }
  objectPath_.clear();
  componentName_.clear();
}

void GraphCompiler::CompileComponent(const Json& component, CompiledComponent& out, int index) {
  componentName_.clear();
  if (!component.is_object()) {
    ObjectError(objectPath_, "component " + std::to_string(index) + " must be an object; left out");
    return;
  }
  auto typeIt = component.find("type");
  if (typeIt == component.end() || !typeIt->is_string()) {
    ObjectError(objectPath_, "component " + std::to_string(index) + " has no \"type\" string; left out");
    return;
  }
  const std::string typeName = typeIt->get<std::string>();
  const ComponentTypeInfo* type = registry_.Find(typeName);
  if (!type) {
    ObjectError(objectPath_, "unknown component type \"" + typeName + "\"; left out");
    return;
  }
  componentName_ = typeName;
  CheckKeys(component, {"type", "enabled", "fields", "bindings"}, objectPath_, "component \"" + typeName + "\"");
  out.type = type;
  if (auto it = component.find("enabled"); it != component.end()) {
    if (it->is_boolean()) {
      out.enabled = it->get<bool>();
    } else {
      Error("\"enabled\" must be true or false");
    }
  }
  if (auto fields = component.find("fields"); fields != component.end()) {
    if (!fields->is_object()) {
      Error("\"fields\" must be an object");
    } else {
      for (auto it = fields->begin(); it != fields->end(); ++it) {
        FieldScope scope(*this, it.key());
        const auto* compiler = type->FindField(it.key());
        if (!compiler) {
          Error("unknown field; ignored");
          continue;
        }
        std::optional<ContentValue> value = Convert(*it);
        if (!value) continue;
        if (auto applier = (*compiler)(*value, *this)) out.fields.push_back(std::move(applier));
      }
    }
  }
  if (auto bindings = component.find("bindings"); bindings != component.end()) {
    CompileBindings(*bindings, *type, out);
  }
}

void GraphCompiler::CompileBindings(const Json& bindings, const ComponentTypeInfo& type, CompiledComponent& out) {
  FieldScope scope(*this, "bindings");
  if (!bindings.is_object()) {
    Error("must be an object of event names");
    return;
  }
  for (auto it = bindings.begin(); it != bindings.end(); ++it) {
    FieldScope eventScope(*this, "." + it.key());
    const ComponentTypeInfo::EventSetter* setter = type.FindEvent(it.key());
    if (!setter) {
      Error(type.name() + " has no such event; ignored");
      continue;
    }
    if (!it->is_array()) {
      Error("must be an array of bindings");
      continue;
    }
    CompiledEvent event;
    event.setter = *setter;
    for (std::size_t i = 0; i < it->size(); ++i) {
      FieldScope entryScope(*this, IndexLabel(i));
      if (auto binding = CompileBinding((*it)[i])) event.bindings.push_back(std::move(*binding));
    }
    out.events.push_back(std::move(event));
  }
}

std::optional<CompiledBinding> GraphCompiler::CompileBinding(const Json& entry) {
  if (!entry.is_object()) {
    Error("a binding must be an object; left out");
    return std::nullopt;
  }
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() != "target" && it.key() != "component" && it.key() != "op" && it.key() != "arg") {
      Error("unknown key \"" + it.key() + "\" in a binding; ignored");
    }
  }
  std::string target;
  if (auto it = entry.find("target"); it != entry.end()) {
    if (!it->is_string()) {
      Error("\"target\" must be a path string; binding left out");
      return std::nullopt;
    }
    target = it->get<std::string>();
  }
  auto componentIt = entry.find("component");
  auto opIt = entry.find("op");
  if (componentIt == entry.end() || !componentIt->is_string() || opIt == entry.end() || !opIt->is_string()) {
    Error("a binding needs \"component\" and \"op\" strings; left out");
    return std::nullopt;
  }
  CompiledBinding out;
  out.target = ResolveObject(target);
  if (out.target < 0) return std::nullopt;
  out.component = registry_.Find(componentIt->get<std::string>());
  if (!out.component) {
    Error("unknown component type \"" + componentIt->get<std::string>() + "\"; binding left out");
    return std::nullopt;
  }
  out.operation = out.component->FindOperation(opIt->get<std::string>());
  if (!out.operation) {
    Error(out.component->name() + " has no operation \"" + opIt->get<std::string>() + "\"; binding left out");
    return std::nullopt;
  }
  auto argIt = entry.find("arg");
  const OperationArgKind kind = out.operation->arg;
  auto wrongArg = [&]() -> std::optional<CompiledBinding> {
    Error(out.component->name() + "." + out.operation->name + " takes " + std::string(OperationArgKindName(kind)) +
          ", the binding gives " + (argIt == entry.end() ? std::string("none") : KindOf(*argIt)) +
          "; binding left out");
    return std::nullopt;
  };
  if (kind == OperationArgKind::None) {
    if (argIt != entry.end()) {
      Log::Warning(Where() + ": " + out.component->name() + "." + out.operation->name +
                   " takes no argument; the binding's \"arg\" is ignored");
    }
  } else if (argIt == entry.end()) {
    return wrongArg();
  } else if (kind == OperationArgKind::Int) {
    if (!argIt->is_number_integer() || argIt->get<std::int64_t>() < std::numeric_limits<int>::min() ||
        argIt->get<std::int64_t>() > std::numeric_limits<int>::max()) {
      return wrongArg();
    }
    out.argument.emplace<int>(argIt->get<int>());
  } else if (kind == OperationArgKind::Float) {
    float f = 0;
    if (!ToFloat(*argIt, f)) return wrongArg();
    out.argument.emplace<float>(f);
  } else if (kind == OperationArgKind::Bool) {
    if (!argIt->is_boolean()) return wrongArg();
    out.argument.emplace<bool>(argIt->get<bool>());
  } else {
    if (!argIt->is_string()) return wrongArg();
    out.argument.emplace<std::string>(argIt->get<std::string>());
  }
  out.where = Where();
  return out;
}

}  // namespace

std::optional<TemplateGraph> CompileTemplateGraph(Resources& resources, const Json& root, const std::string& path) {
  if (!root.is_object()) {
    Log::Error("Template \"" + path + "\": the file must hold one object node, got " + KindOf(root));
    return std::nullopt;
  }
  GraphCompiler compiler(resources, "Template \"" + path + "\"", false);
  auto slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (compiler.AddNode(root, -1, "", &name) < 0) return std::nullopt;
  compiler.CompileComponents();
  return compiler.TakeGraph();
}

std::optional<TemplateGraph> CompileSceneGraph(Resources& resources, const Json& document, const std::string& path) {
  const std::string source = "Scene \"" + path + "\"";
  if (!document.is_object()) {
    Log::Error(source + ": the file must hold an object with \"objects\", got " + KindOf(document));
    return std::nullopt;
  }
  auto objects = document.find("objects");
  if (objects == document.end() || !objects->is_array()) {
    Log::Error(source + ": \"objects\" must be an array of object nodes");
    return std::nullopt;
  }
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() != "objects") Log::Error(source + ": unknown key \"" + it.key() + "\"; ignored");
  }
  GraphCompiler compiler(resources, source, true);
  for (const Json& node : *objects) compiler.AddNode(node, -1, "", nullptr);
  compiler.CompileComponents();
  return compiler.TakeGraph();
}

}  // namespace eng
