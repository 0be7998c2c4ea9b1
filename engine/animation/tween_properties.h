// The properties an authored tween track may drive, by name. The engine has
// the transform ones; other modules add theirs when they start (a widget's
// "alpha" or "color", a light's "intensity"), so templates can name them:
//
//   engine.Module<eng::TweenProperties>().Add("alpha", 1, [](eng::Object& o, const eng::Vector4& v) { ... });
//
// A value has 1 to 4 numbers; the track's "from" and "to" must have as many.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/engine_module.h"
#include "engine/core/math.h"

namespace eng {

class Object;

struct TweenProperty {
  std::string name;
  int components = 1;
  // Writes the value to the track's target object.
  std::function<void(Object&, const Vector4&)> write;
};

class TweenProperties final : public EngineModule {
 public:
  // Built in: "position" and "localPosition" (x, y, z), "scale" (the local
  // scale, x, y, z), "rotation" and "localRotation" (Euler angles in degrees).
  explicit TweenProperties(Engine& engine);

  // False (logged) when the name is taken or the value size is not 1 to 4.
  bool Add(std::string_view name, int components, std::function<void(Object&, const Vector4&)> write);
  std::shared_ptr<const TweenProperty> Find(std::string_view name) const;

 private:
  std::map<std::string, std::shared_ptr<const TweenProperty>, std::less<>> properties_;
};

}  // namespace eng
