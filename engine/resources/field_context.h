// What a field setter of the component registry sees: while a template is
// read (FieldContext: resolves reference paths, reports errors) and while a
// copy is built (InstanceContext: the objects made so far, by template node).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ComponentRegistry;
class ContentValue;
class Object;

// The objects of one copy being built. Node indices in a compiled field are
// relative to the root of the template that authored them, so a template
// nested inside another keeps its own numbering.
class InstanceContext {
 public:
  InstanceContext(const std::vector<Object*>& objects, std::size_t origin) : objects_(objects), origin_(origin) {}

  Object* ObjectAt(int node) const {
    std::size_t i = origin_ + static_cast<std::size_t>(node);
    return node >= 0 && i < objects_.size() ? objects_[i] : nullptr;
  }

 private:
  const std::vector<Object*>& objects_;
  std::size_t origin_;
};

class FieldContext {
 public:
  virtual ~FieldContext() = default;

  // The template node a reference path names, relative to the template's root
  // ("" is the root itself); -1, with a logged error, when it names nothing.
  virtual int ResolveObject(std::string_view path) = 0;
  // Logs an error naming the template, the object, the component and the field.
  virtual void Error(std::string_view message) = 0;
  // That naming ("Template \"Effect/Blast\", object \"Blast/Smoke\", component ..."), for
  // messages logged later, while a copy is built.
  virtual std::string Where() const = 0;
  virtual const ComponentRegistry& registry() const = 0;

  // The field being read, as messages name it ("points[2].position").
  const std::string& field() const { return field_; }

 private:
  friend class FieldScope;
  std::string field_;
};

// Extends the field name for the duration of a nested read.
class FieldScope {
 public:
  FieldScope(FieldContext& context, std::string_view part) : context_(context), size_(context.field_.size()) {
    context_.field_ += part;
  }
  ~FieldScope() { context_.field_.resize(size_); }
  FieldScope(const FieldScope&) = delete;
  FieldScope& operator=(const FieldScope&) = delete;

 private:
  FieldContext& context_;
  std::size_t size_;
};

// "[index]", as messages name a list element.
inline std::string IndexLabel(std::size_t index) {
  std::string label(1, '[');
  label += std::to_string(index);
  label += ']';
  return label;
}

// Sets one value of type V from what a template said. Made once when the
// template is read; called for every copy.
template <class V>
using SlotSetter = std::function<void(V&, const InstanceContext&)>;

// Turns a content value into a setter for a V, or returns an empty setter
// after logging why the value does not fit (see field_codec.h).
template <class V>
SlotSetter<V> CompileSlot(const ContentValue& value, FieldContext& context);

}  // namespace eng
