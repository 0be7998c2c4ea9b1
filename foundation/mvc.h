// The application-level registry of named models, named views and
// event-triggered controllers. A registry event carries one untyped payload
// and is separate from the event hub: SendEvent runs the controller mapped to
// the event (a fresh instance each time), then every registered view that
// lists the event.
//
// Enumeration order of the three maps (which view hears an event first, which
// model GetModel finds) is the order in which each name was first registered;
// registering again under a name replaces the entry in its place.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "foundation/mb_singleton.h"
#include "foundation/ordered_name_map.h"

class ModelBase;
class ViewBase;
class ControllerBase;

class MVC {
 public:
  // Makes a fresh controller for one event.
  using ControllerFactory = std::function<std::unique_ptr<ControllerBase>()>;

  MVC() = delete;

  // Replaces an earlier model of the same name. An empty model is refused (logged).
  static void RegisterModel(std::shared_ptr<ModelBase> model);
  // Runs the view's RegisterEvent, then replaces an earlier view of the same name.
  static void RegisterView(ViewBase& view);
  // Replaces an earlier mapping of the event. An empty factory is refused (logged).
  static void RegisterController(std::string_view eventName, ControllerFactory factory);
  template <class C>
    requires std::derived_from<C, ControllerBase> && std::default_initializable<C>
  static void RegisterController(std::string_view eventName) {
    RegisterController(eventName, [] { return std::unique_ptr<ControllerBase>(std::make_unique<C>()); });
  }

  static void SendEvent(std::string_view eventName, const std::any& data = {});
  // No effect when there is no model of that name.
  static void RemoveModel(std::string_view name);
  // Forgets every model, view and controller mapping.
  static void Resinit();

  // The first registered model that is a T, or empty.
  template <class T>
  static std::shared_ptr<T> GetModel();
  // The first registered view that is a T and still exists, or empty.
  template <class T>
  static eng::Ref<T> GetView();

  static const OrderedNameMap<std::shared_ptr<ModelBase>>& Models();
  // A view destroyed with its scene stays here (there is no view removal)
  // but reads as empty and is never called again.
  static const OrderedNameMap<eng::Ref<ViewBase>>& Views();
  static const OrderedNameMap<ControllerFactory>& CommandMap();
};

class ModelBase {
 public:
  virtual ~ModelBase() = default;
  virtual std::string Name() const = 0;

 protected:
  void SendEvent(std::string_view eventName, const std::any& data = {}) { MVC::SendEvent(eventName, data); }
};

class ViewBase : public eng::Component {
 public:
  virtual std::string Name() const = 0;
  // Where a view adds the registry events it handles to attationEvent.
  virtual void RegisterEvent() {}
  virtual void HandleEvent(std::string_view eventName, const std::any& data) = 0;

  std::vector<std::string> attationEvent;

 protected:
  void SendEvent(std::string_view eventName, const std::any& data = {}) { MVC::SendEvent(eventName, data); }
  void RemoveModel(std::string_view name) { MVC::RemoveModel(name); }
  template <class T>
  std::shared_ptr<T> GetModel() {
    return MVC::GetModel<T>();
  }
};

class ControllerBase {
 public:
  virtual ~ControllerBase() = default;
  virtual void Execute(const std::any& data) = 0;

 protected:
  void RegisterModel(std::shared_ptr<ModelBase> model) { MVC::RegisterModel(std::move(model)); }
  void RegisterView(ViewBase& view) { MVC::RegisterView(view); }
  void RegisterController(std::string_view eventName, MVC::ControllerFactory factory) {
    MVC::RegisterController(eventName, std::move(factory));
  }
  template <class C>
  void RegisterController(std::string_view eventName) {
    MVC::RegisterController<C>(eventName);
  }
  void RemoveModel(std::string_view name) { MVC::RemoveModel(name); }
  template <class T>
  std::shared_ptr<T> GetModel() {
    return MVC::GetModel<T>();
  }
  template <class T>
  eng::Ref<T> GetView() {
    return MVC::GetView<T>();
  }
};

// Base of the application root.
template <class T>
class ApplictionBase : public MBSingleton<T> {
 protected:
  void RegisterController(std::string_view eventName, MVC::ControllerFactory factory) {
    MVC::RegisterController(eventName, std::move(factory));
  }
  template <class C>
  void RegisterController(std::string_view eventName) {
    MVC::RegisterController<C>(eventName);
  }
  void SendEvent(std::string_view eventName, const std::any& data = {}) { MVC::SendEvent(eventName, data); }
};

template <class T>
std::shared_ptr<T> MVC::GetModel() {
  for (const auto& [name, model] : Models()) {
    if (auto typed = std::dynamic_pointer_cast<T>(model)) return typed;
  }
  return {};
}

template <class T>
eng::Ref<T> MVC::GetView() {
  for (const auto& [name, view] : Views()) {
    if (auto typed = eng::RefCast<T>(view)) return typed;
  }
  return {};
}
