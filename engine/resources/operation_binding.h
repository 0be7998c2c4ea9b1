// Named operations of components and the bindings that call them.
//
// A component type registers the operations that content may call
// (`.Op("OnFire", &ShotUI::OnFire)`); a template binds a widget event or the
// end of an animation to one of them:
//   "bindings": {"onClick": [{"target": "Panel", "component": "ShotUI", "op": "OnFire"}]}
// The component that raises the event holds the bindings in a BindingList
// field (registered with `.Event("onClick", &Button::onClick)`) and calls
// InvokeAll when the event happens.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/ref.h"

namespace eng {

class Component;

enum class OperationArgKind { None, Int, Float, Bool, String };

// The argument authored with a binding; monostate for an operation without one.
using OperationArg = std::variant<std::monostate, int, float, bool, std::string>;

std::string_view OperationArgKindName(OperationArgKind kind);

struct OperationInfo {
  std::string name;
  OperationArgKind arg = OperationArgKind::None;
  // Calls the operation on a component of the registering type. The argument
  // has already been checked against `arg`.
  std::function<void(Component&, const OperationArg&)> call;

  // Guarded: an exception is logged at exception level and false is returned.
  bool Invoke(Component& target, const OperationArg& argument) const;
};

class OperationBinding {
 public:
  OperationBinding() = default;
  OperationBinding(Ref<Component> target, std::shared_ptr<const OperationInfo> operation, OperationArg argument);

  // Calls the operation on its target. Returns false, calling nothing, when
  // the target has been destroyed; false too (with the exception logged at
  // exception level) when the operation throws.
  bool Invoke() const;

  Component* target() const { return target_.get(); }
  std::string_view operation() const;
  const OperationArg& argument() const { return argument_; }

 private:
  Ref<Component> target_;
  std::shared_ptr<const OperationInfo> operation_;
  OperationArg argument_;
};

using BindingList = std::vector<OperationBinding>;

// Invokes each binding in order; one that fails does not stop the others.
void InvokeAll(const BindingList& bindings);

}  // namespace eng
