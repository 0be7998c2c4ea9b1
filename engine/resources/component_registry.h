// The component registry: for each component type name, its factory, the
// fields a template may set, the operations a binding may call and the
// events that hold bindings. C++ has no reflection, so each type registers
// once, from its folder's registration function called at start-up:
//
//   void RegisterHudComponents(eng::ComponentRegistry& registry) {
//     registry.Register<ShotUI>("ShotUI")
//         .Field("fireInterval", &ShotUI::fireInterval)
//         .Field("crossHair", &ShotUI::crossHair)      // eng::Ref<Object>
//         .Op("OnFire", &ShotUI::OnFire);
//   }
//
// Plain records held in fields (lists of spawn points, skill slots) register
// their own fields with Record<R>("Name"). See docs/engine.md.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/engine_module.h"
#include "engine/core/object.h"
#include "engine/resources/content_value.h"
#include "engine/resources/field_context.h"
#include "engine/resources/operation_binding.h"

namespace eng {

// The fields of one kind of owner (a component type or a record type).
template <class Owner>
class FieldTable {
 public:
  using Applier = std::function<void(Owner&, const InstanceContext&)>;
  // Reads a template's value once; the applier it returns runs for every copy.
  using Compiler = std::function<Applier(const ContentValue&, FieldContext&)>;

  const Compiler* Find(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
  }
  // False when the name is taken already (the first one stays).
  bool Add(std::string_view name, Compiler compiler) {
    return fields_.emplace(std::string(name), std::move(compiler)).second;
  }
  void Replace(std::string_view name, Compiler compiler) { fields_.insert_or_assign(std::string(name), std::move(compiler)); }
  const std::map<std::string, Compiler, std::less<>>& all() const { return fields_; }

 private:
  std::map<std::string, Compiler, std::less<>> fields_;
};

class RecordInfoBase {
 public:
  explicit RecordInfoBase(std::string name) : name_(std::move(name)) {}
  virtual ~RecordInfoBase() = default;
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

template <class R>
class RecordInfo : public RecordInfoBase {
 public:
  using RecordInfoBase::RecordInfoBase;
  FieldTable<R> fields;
};

class ComponentTypeInfo {
 public:
  using Applier = FieldTable<Component>::Applier;
  using EventSetter = std::function<void(Component&, BindingList)>;

  ComponentTypeInfo(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }

  const FieldTable<Component>::Compiler* FindField(std::string_view name) const { return fields_.Find(name); }
  const EventSetter* FindEvent(std::string_view name) const;
  std::shared_ptr<const OperationInfo> FindOperation(std::string_view name) const;
  // The first component of this type on the object (a derived type counts).
  Component* FindOn(const Object& object) const { return find_(object); }

 private:
  friend class ComponentRegistry;
  template <class T>
  friend class ComponentType;

  std::string name_;
  std::type_index type_;
  std::function<std::unique_ptr<Component>()> factory_;
  std::function<Component*(const Object&)> find_;
  FieldTable<Component> fields_;
  std::map<std::string, std::shared_ptr<const OperationInfo>, std::less<>> operations_;
  std::map<std::string, EventSetter, std::less<>> events_;
  // Names taken over from a base type; the type's own registration replaces them.
  std::set<std::string, std::less<>> inheritedFields_, inheritedOperations_, inheritedEvents_;
};

template <class T>
class ComponentType;
template <class R>
class RecordType;

class ComponentRegistry : public EngineModule {
 public:
  explicit ComponentRegistry(Engine& engine);
  ~ComponentRegistry() override;

  // Registers T under `name`. A name or type registered twice is a logged
  // error; the second registration is ignored (its builder writes nowhere).
  template <class T>
  ComponentType<T> Register(std::string_view name);
  // The same, for a type made by `factory` (a callable returning std::unique_ptr<T>).
  template <class T, class Factory>
    requires std::is_invocable_r_v<std::unique_ptr<T>, Factory&>
  ComponentType<T> Register(std::string_view name, Factory factory);
  // Registers the fields of a plain record type held in component fields.
  template <class R>
  RecordType<R> Record(std::string_view name);

  const ComponentTypeInfo* Find(std::string_view name) const;
  // The registered type of a component (its exact C++ type), or nullptr.
  const ComponentTypeInfo* FindType(const Component& component) const;
  template <class T>
  const ComponentTypeInfo* FindType() const {
    return FindByType(std::type_index(typeid(T)));
  }
  template <class R>
  const RecordInfo<R>* FindRecord() const {
    auto it = records_.find(std::type_index(typeid(R)));
    return it == records_.end() ? nullptr : static_cast<const RecordInfo<R>*>(it->second.get());
  }

  // An operation registered for the component's type, or nullptr.
  std::shared_ptr<const OperationInfo> FindOperation(const Component& component, std::string_view op) const;

  // Adds a new component of a registered type by name; nullptr (logged) when
  // the name is unknown or its constructor throws.
  Component* AddComponent(Object& object, std::string_view typeName) const;
  // Adds a component of `type`, with its enabled flag set before it wakes.
  static Component* Attach(Object& object, const ComponentTypeInfo& type, bool enabled);

 private:
  ComponentTypeInfo& Claim(std::string_view name, std::type_index type);
  RecordInfoBase& ClaimRecord(std::string_view name, std::type_index type,
                              const std::function<std::unique_ptr<RecordInfoBase>()>& make);
  const ComponentTypeInfo* FindByType(std::type_index type) const;

  std::map<std::string, std::unique_ptr<ComponentTypeInfo>, std::less<>> types_;
  std::unordered_map<std::type_index, ComponentTypeInfo*> byType_;
  std::unordered_map<std::type_index, std::unique_ptr<RecordInfoBase>> records_;
  // Targets of refused registrations, kept so their builders stay valid.
  std::vector<std::unique_ptr<ComponentTypeInfo>> refusedTypes_;
  std::vector<std::unique_ptr<RecordInfoBase>> refusedRecords_;
};

namespace detail {

template <class A>
constexpr OperationArgKind ArgKindOf() {
  using V = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<V, bool>) {
    return OperationArgKind::Bool;
  } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
    return OperationArgKind::Int;
  } else if constexpr (std::is_floating_point_v<V>) {
    return OperationArgKind::Float;
  } else {
    static_assert(std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>,
                  "an operation takes no argument or one int, float, bool, enum or string");
    return OperationArgKind::String;
  }
}

template <class A>
decltype(auto) ArgFrom(const OperationArg& arg) {
  using V = std::remove_cvref_t<A>;
  constexpr OperationArgKind kind = ArgKindOf<A>();
  if constexpr (kind == OperationArgKind::Bool) {
    return std::get<bool>(arg);
  } else if constexpr (kind == OperationArgKind::Int) {
    return static_cast<V>(std::get<int>(arg));
  } else if constexpr (kind == OperationArgKind::Float) {
    return static_cast<V>(std::get<float>(arg));
  } else if constexpr (std::is_same_v<V, std::string_view>) {
    return std::string_view(std::get<std::string>(arg));
  } else {
    return static_cast<const std::string&>(std::get<std::string>(arg));
  }
}

}  // namespace detail

// Chained registration of one component type.
template <class T>
class ComponentType {
 public:
  ComponentType(ComponentTypeInfo& info, const ComponentRegistry& registry) : info_(info), registry_(registry) {}

  // A data member set from templates (see docs/engine.md for the value kinds).
  template <class M, class C>
    requires(!std::is_function_v<M> && std::is_base_of_v<C, T>)
  ComponentType& Field(std::string_view name, M C::*member) {
    FieldTable<Component>::Compiler compiler = [member](const ContentValue& value, FieldContext& context) {
      SlotSetter<M> slot = CompileSlot<M>(value, context);
      if (!slot) return FieldTable<Component>::Applier{};
      return FieldTable<Component>::Applier(
          [member, slot = std::move(slot)](Component& c, const InstanceContext& instance) {
            slot(static_cast<T&>(c).*member, instance);
          });
    };
    if (Overrides(info_.inheritedFields_, name)) {
      info_.fields_.Replace(name, std::move(compiler));
    } else if (!info_.fields_.Add(name, std::move(compiler))) {
      Duplicate("field", name);
    }
    return *this;
  }

  // A value set through a setter (for components that check or rebuild
  // something when the value changes): the template's value is read into a
  // fresh V, then handed to the setter.
  template <class V, class C, class R>
    requires std::is_base_of_v<C, T>
  ComponentType& Property(std::string_view name, R (C::*setter)(V)) {
    using Value = std::remove_cvref_t<V>;
    FieldTable<Component>::Compiler compiler = [setter](const ContentValue& value, FieldContext& context) {
      SlotSetter<Value> slot = CompileSlot<Value>(value, context);
      if (!slot) return FieldTable<Component>::Applier{};
      return FieldTable<Component>::Applier(
          [setter, slot = std::move(slot)](Component& c, const InstanceContext& instance) {
            Value v{};
            slot(v, instance);
            (static_cast<C&>(static_cast<T&>(c)).*setter)(std::move(v));
          });
    };
    if (Overrides(info_.inheritedFields_, name)) {
      info_.fields_.Replace(name, std::move(compiler));
    } else if (!info_.fields_.Add(name, std::move(compiler))) {
      Duplicate("field", name);
    }
    return *this;
  }

  // A method that bindings and animation events may call by name: no
  // argument, or one int, float, bool, enum or string. Its result is dropped.
  template <class R, class C, class... A>
    requires std::is_base_of_v<C, T>
  ComponentType& Op(std::string_view name, R (C::*method)(A...)) {
    return AddOp<A...>(name, [method](T& t, auto&&... args) { (static_cast<C&>(t).*method)(args...); });
  }
  template <class R, class C, class... A>
    requires std::is_base_of_v<C, T>
  ComponentType& Op(std::string_view name, R (C::*method)(A...) const) {
    return AddOp<A...>(name, [method](T& t, auto&&... args) { (static_cast<const C&>(t).*method)(args...); });
  }

  // A BindingList member that receives the bindings a template gives to `name`.
  template <class C>
    requires std::is_base_of_v<C, T>
  ComponentType& Event(std::string_view name, BindingList C::*member) {
    ComponentTypeInfo::EventSetter setter = [member](Component& c, BindingList list) {
      static_cast<T&>(c).*member = std::move(list);
    };
    if (Overrides(info_.inheritedEvents_, name)) {
      info_.events_.insert_or_assign(std::string(name), std::move(setter));
    } else if (!info_.events_.emplace(std::string(name), std::move(setter)).second) {
      Duplicate("event", name);
    }
    return *this;
  }

  // Takes over the fields, operations and events of a base type registered
  // earlier; what this type registers under the same names wins.
  template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
  ComponentType& Base() {
    const ComponentTypeInfo* base = registry_.FindType<B>();
    if (!base) {
      MissingBase();
      return *this;
    }
    for (const auto& [name, compiler] : base->fields_.all()) {
      if (info_.fields_.Add(name, compiler)) info_.inheritedFields_.insert(name);
    }
    for (const auto& [name, op] : base->operations_) {
      if (info_.operations_.emplace(name, op).second) info_.inheritedOperations_.insert(name);
    }
    for (const auto& [name, setter] : base->events_) {
      if (info_.events_.emplace(name, setter).second) info_.inheritedEvents_.insert(name);
    }
    return *this;
  }

 private:
  template <class... A, class Call>
  ComponentType& AddOp(std::string_view name, Call call) {
    static_assert(sizeof...(A) <= 1, "an operation takes at most one argument");
    auto op = std::make_shared<OperationInfo>();
    op->name = std::string(name);
    if constexpr (sizeof...(A) == 0) {
      op->arg = OperationArgKind::None;
      op->call = [call](Component& c, const OperationArg&) { call(static_cast<T&>(c)); };
    } else {
      op->arg = detail::ArgKindOf<A...>();
      op->call = [call](Component& c, const OperationArg& arg) {
        call(static_cast<T&>(c), detail::ArgFrom<A...>(arg));
      };
    }
    std::string key(name);
    if (Overrides(info_.inheritedOperations_, name)) {
      info_.operations_.insert_or_assign(std::move(key), std::move(op));
    } else if (!info_.operations_.emplace(std::move(key), std::move(op)).second) {
      Duplicate("operation", name);
    }
    return *this;
  }
  // Whether `name` was inherited (and so may be replaced once).
  static bool Overrides(std::set<std::string, std::less<>>& inherited, std::string_view name) {
    auto it = inherited.find(name);
    if (it == inherited.end()) return false;
    inherited.erase(it);
    return true;
  }
  void Duplicate(std::string_view what, std::string_view name) const;
  void MissingBase() const;

  ComponentTypeInfo& info_;
  const ComponentRegistry& registry_;
};

// Chained registration of a plain record's fields.
template <class R>
class RecordType {
 public:
  explicit RecordType(RecordInfo<R>& info) : info_(info) {}

  template <class M, class C>
    requires(!std::is_function_v<M> && std::is_base_of_v<C, R>)
  RecordType& Field(std::string_view name, M C::*member) {
    bool added = info_.fields.Add(name, [member](const ContentValue& value, FieldContext& context) {
      SlotSetter<M> slot = CompileSlot<M>(value, context);
      if (!slot) return typename FieldTable<R>::Applier{};
      return typename FieldTable<R>::Applier(
          [member, slot = std::move(slot)](R& r, const InstanceContext& instance) { slot(r.*member, instance); });
    });
    if (!added) Duplicate(name);
    return *this;
  }

 private:
  void Duplicate(std::string_view name) const;
  RecordInfo<R>& info_;
};

void LogDuplicateRegistration(std::string_view owner, std::string_view what, std::string_view name);

template <class T>
void ComponentType<T>::Duplicate(std::string_view what, std::string_view name) const {
  LogDuplicateRegistration(info_.name(), what, name);
}

template <class T>
void ComponentType<T>::MissingBase() const {
  LogDuplicateRegistration(info_.name(), "base type", "(not registered yet: register the base first)");
}

template <class R>
void RecordType<R>::Duplicate(std::string_view name) const {
  LogDuplicateRegistration(info_.name(), "field", name);
}

template <class T>
ComponentType<T> ComponentRegistry::Register(std::string_view name) {
  static_assert(std::is_default_constructible_v<T>, "a component registered without a factory needs a default constructor");
  return Register<T>(name, [] { return std::make_unique<T>(); });
}

template <class T, class Factory>
  requires std::is_invocable_r_v<std::unique_ptr<T>, Factory&>
ComponentType<T> ComponentRegistry::Register(std::string_view name, Factory factory) {
  static_assert(std::is_base_of_v<Component, T>, "Register needs a Component type");
  static_assert(!std::is_same_v<T, Transform>, "every object has its transform already");
  ComponentTypeInfo& info = Claim(name, std::type_index(typeid(T)));
  info.factory_ = [factory = std::move(factory)]() mutable { return std::unique_ptr<Component>(factory()); };
  info.find_ = [](const Object& object) -> Component* { return object.GetComponent<T>(); };
  return ComponentType<T>(info, *this);
}

template <class R>
RecordType<R> ComponentRegistry::Record(std::string_view name) {
  static_assert(std::is_default_constructible_v<R>, "a registered record needs a default constructor");
  RecordInfoBase& info = ClaimRecord(name, std::type_index(typeid(R)),
                                     [name] { return std::make_unique<RecordInfo<R>>(std::string(name)); });
  return RecordType<R>(static_cast<RecordInfo<R>&>(info));
}

}  // namespace eng

#include "engine/resources/field_codec.h"
