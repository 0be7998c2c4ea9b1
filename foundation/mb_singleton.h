// Base of the scene components of which one is expected to exist: the
// instance is whichever component of the class woke last. The base never
// makes a component; instance() is empty until one wakes, and again after
// the tests' reset (kv::ResetAllSingletons).
#pragma once

#include "engine/base/ref.h"
#include "foundation/singleton_reset.h"
#include "engine/core/component.h"

// T derives from MBSingleton<T>. A T that needs its own wake-up code
// overrides Wake and calls MBSingleton<T>::Wake first; Awake is sealed so
// that no subclass can skip the registration by overriding it instead.
template <class T>
class MBSingleton : public eng::Component {
 public:
  // The component that woke last, or empty. A Ref rather than a pointer: the
  // component may be destroyed with its scene, and the instance must then read
  // as empty instead of dangling.
  static eng::Ref<T> instance() { return m_instance; }

  void Awake() final { Wake(); }

  // Run by the engine when the component wakes.
  virtual void Wake() {
    m_instance = eng::Ref<T>(dynamic_cast<T*>(this));
    if (!registered_) {
      registered_ = true;
      kv::RegisterLiveSingleton([] {
        m_instance = {};
        registered_ = false;
      });
    }
  }

 private:
  static inline eng::Ref<T> m_instance;
  static inline bool registered_ = false;
};
