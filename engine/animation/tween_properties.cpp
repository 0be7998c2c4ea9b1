/*
 * Keeps a table from property names to functions that write a value to an object, and checks
 * entries as they are added, so a found one has a writer and 1 to 4 components.
 */
#include "engine/animation/tween_properties.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace eng {
namespace {

// Drops w, which a three-number track leaves at its default 0.
Vector3 Xyz(const Vector4& v) { return {v.x, v.y, v.z}; }

}  // namespace

TweenProperties::TweenProperties(Engine& engine) : EngineModule(engine) {
  Add("position", 3, [](Object& o, const Vector4& v) { o.transform().SetPosition(Xyz(v)); });
  Add("localPosition", 3, [](Object& o, const Vector4& v) { o.transform().SetLocalPosition(Xyz(v)); });
  Add("scale", 3, [](Object& o, const Vector4& v) { o.transform().SetLocalScale(Xyz(v)); });
  // Through the angles as written, so 0 to 360 on one axis is a whole turn.
  Add("rotation", 3, [](Object& o, const Vector4& v) { o.transform().SetEulerAngles(Xyz(v)); });
  Add("localRotation", 3, [](Object& o, const Vector4& v) { o.transform().SetLocalEulerAngles(Xyz(v)); });
}

bool TweenProperties::Add(std::string_view name, int components, std::function<void(Object&, const Vector4&)> write) {
  if (components < 1 || components > 4 || !write || name.empty()) {
    Log::Error("TweenProperties: \"" + std::string(name) + "\" needs a name, a writer and 1 to 4 numbers; refused");
    return false;
  }
  // The first entry under a name wins. The map's std::less<> lets a string_view be looked up
  // without building a string.
  if (properties_.count(name)) {
    Log::Error("TweenProperties: \"" + std::string(name) + "\" is added twice; the second one is ignored");
    return false;
  }
  auto property = std::make_shared<TweenProperty>();
  property->name = std::string(name);
  property->components = components;
  property->write = std::move(write);
  properties_.emplace(std::string(name), std::move(property));
  return true;
}

// Null for an unknown name, which Compile reports. The result shares ownership, so a compiled
// track keeps its property alive by itself.
std::shared_ptr<const TweenProperty> TweenProperties::Find(std::string_view name) const {
  auto it = properties_.find(name);
  return it == properties_.end() ? nullptr : it->second;
}

}  // namespace eng
