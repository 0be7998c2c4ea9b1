/*
 * Keeps the registered component types, indexed by name and by C++ type, and creates components
 * from them. The registration templates in the header call Claim or ClaimRecord for an entry and
 * then fill it in through a builder. Later lookups go by name for templates' type names and by
 * type for live components. AddComponent joins the two halves: it finds the entry by name and has
 * Attach run its factory.
 */
#include "engine/resources/component_registry.h"

#include "engine/base/guard.h"
#include "engine/base/log.h"

namespace eng {

const ComponentTypeInfo::EventSetter* ComponentTypeInfo::FindEvent(std::string_view name) const {
  auto it = events_.find(name);
  return it == events_.end() ? nullptr : &it->second;
}

std::shared_ptr<const OperationInfo> ComponentTypeInfo::FindOperation(std::string_view name) const {
  auto it = operations_.find(name);
  return it == operations_.end() ? nullptr : it->second;
}

void LogDuplicateRegistration(std::string_view owner, std::string_view what, std::string_view name) {
  Log::Error("ComponentRegistry: " + std::string(owner) + " " + std::string(what) + " " + std::string(name) +
             " is registered twice; the second one is ignored");
}

ComponentRegistry::ComponentRegistry(Engine& engine) : EngineModule(engine) {}
ComponentRegistry::~ComponentRegistry() = default;

ComponentTypeInfo& ComponentRegistry::Claim(std::string_view name, std::type_index type) {
  // The caller writes a factory and fields into whatever comes back, so a refusal must still yield
  // a real entry. It is kept outside both lookup tables, so nothing finds it.
  auto refuse = [&](const std::string& why) -> ComponentTypeInfo& {
    Log::Error("ComponentRegistry: cannot register \"" + std::string(name) + "\": " + why);
    refusedTypes_.push_back(std::make_unique<ComponentTypeInfo>(std::string(name), type));
    return *refusedTypes_.back();
  };
  if (name.empty()) return refuse("the name is empty");
  if (types_.find(name) != types_.end()) return refuse("the name is registered already");
  // A class has one name at most: registering it as "A" and then as "B" refuses "B", which leaves
  // the lookup by type a single answer.
  if (auto it = byType_.find(type); it != byType_.end()) {
    return refuse("its type is registered already as \"" + it->second->name() + "\"");
  }
  auto info = std::make_unique<ComponentTypeInfo>(std::string(name), type);
  // Moving the unique_ptr into the map doesn't move the object it owns, so this reference and the
  // pointer in byType_ stay good.
  ComponentTypeInfo& ref = *info;
  types_.emplace(std::string(name), std::move(info));
  byType_.emplace(type, &ref);
  return ref;
}

RecordInfoBase& ComponentRegistry::ClaimRecord(std::string_view name, std::type_index type,
                                               const std::function<std::unique_ptr<RecordInfoBase>()>& make) {
  // Records are keyed by type alone; the name serves for messages, and two record types may share
  // one.
  if (records_.find(type) != records_.end()) {
    Log::Error("ComponentRegistry: record \"" + std::string(name) +
               "\" is registered twice; the second one is ignored");
    // The spare must come from make(), since Record casts the result down to RecordInfo of its own
    // type.
    refusedRecords_.push_back(make());
    return *refusedRecords_.back();
  }
  return *records_.emplace(type, make()).first->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

const ComponentTypeInfo* ComponentRegistry::FindByType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const ComponentTypeInfo* ComponentRegistry::FindType(const Component& component) const {
  // typeid gives the object's dynamic type, so an unregistered subclass of a registered component
  // gets nullptr, not its base's entry.
  return FindByType(std::type_index(typeid(component)));
}

std::shared_ptr<const OperationInfo> ComponentRegistry::FindOperation(const Component& component,
                                                                      std::string_view op) const {
  const ComponentTypeInfo* type = FindType(component);
  return type ? type->FindOperation(op) : nullptr;
}

Component* ComponentRegistry::AddComponent(Object& object, std::string_view typeName) const {
  const ComponentTypeInfo* type = Find(typeName);
  if (!type) {
    Log::Error("AddComponent: no component type \"" + std::string(typeName) + "\" is registered (object " +
               object.name() + ")");
    return nullptr;
  }
  return Attach(object, *type, true);
}

Component* ComponentRegistry::Attach(Object& object, const ComponentTypeInfo& type, bool enabled) {
  // Stays null if the factory throws or returns nothing; the object is then left untouched.
  std::unique_ptr<Component> component;
  // The factory runs game code (the component's constructor).
  if (!Guarded(type.name(), [&] { component = type.factory_(); }) || !component) return nullptr;
  // Name and flag are set before the object takes ownership, because adding the component can
  // already wake it.
  component->typeName_ = type.name();
  component->enabled_ = enabled;
  return &object.AddComponent(std::move(component));
}

}  // namespace eng
