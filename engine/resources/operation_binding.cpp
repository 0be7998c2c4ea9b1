#include "engine/resources/operation_binding.h"

#include "engine/base/guard.h"
#include "engine/core/component.h"

namespace eng {

std::string_view OperationArgKindName(OperationArgKind kind) {
  switch (kind) {
    case OperationArgKind::None: return "no argument";
    case OperationArgKind::Int: return "an int";
    case OperationArgKind::Float: return "a float";
    case OperationArgKind::Bool: return "a bool";
    case OperationArgKind::String: return "a string";
  }
  return "an argument";
}

bool OperationInfo::Invoke(Component& target, const OperationArg& argument) const {
  // Read before the call, which may destroy its target; the text is made only on a failure.
  const std::string_view type = target.typeName();
  return Guarded([&] { return std::string(type) + "." + name; }, [&] { call(target, argument); });
}

OperationBinding::OperationBinding(Ref<Component> target, std::shared_ptr<const OperationInfo> operation,
                                   OperationArg argument)
    : target_(std::move(target)), operation_(std::move(operation)), argument_(std::move(argument)) {}

std::string_view OperationBinding::operation() const {
  return operation_ ? std::string_view(operation_->name) : std::string_view();
}

bool OperationBinding::Invoke() const {
  Component* target = target_.get();
  if (!target || !operation_) return false;
  return operation_->Invoke(*target, argument_);
}

void InvokeAll(const BindingList& bindings) {
  // A binding may destroy its own event source; walk a copy.
  BindingList copy = bindings;
  for (const OperationBinding& b : copy) b.Invoke();
}

}  // namespace eng
