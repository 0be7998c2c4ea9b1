// How a pooled object hears that it was taken from its pool or given back.
// Implemented by components of pooled templates next to eng::Component:
//   class Bullet : public eng::Component, public IReusable { ... };
#pragma once

#include <any>

class IReusable {
 public:
  virtual ~IReusable() = default;
  // The copy has been taken and is active; `args` is whatever the taker
  // passed (effects get an EffectArgs), possibly empty.
  virtual void OnSpawn(const std::any& args) = 0;
  // The copy is being given back; it is still active and is deactivated right after.
  virtual void OnUnSpawn() = 0;

 protected:
  IReusable() = default;
  IReusable(const IReusable&) = default;
  IReusable& operator=(const IReusable&) = default;
};
