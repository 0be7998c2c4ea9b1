// Effects that hide, flash or remove themselves on a timer of their own.
//
// - ReclyEffect: each time its object is enabled it hides the object again
//   after `ReclyTime` seconds.
// - DelayEnable: each time its object is enabled it flashes `effect`
//   `isLoopNumber` times: `time1` seconds hidden, then `time2` seconds shown.
// - TimedDestroy (the component "Destroy"): removes its object `lifetime`
//   seconds after it woke, also when the object was hidden meanwhile. Its
//   C++ name keeps it apart from eng::Destroy: a class called Destroy in the
//   global namespace would hide that function from every unqualified call
//   in a file that includes this header.
//
// The first two run on their object: hiding the object ends the wait, and
// enabling it again starts afresh.
#pragma once

#include "engine/base/ref.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/tween/tween.h"

namespace eng {
class Object;
}

class ReclyEffect : public eng::Component {
 public:
  void OnEnable() override;

  float ReclyTime = 1;  // template

 private:
  eng::Sequence HideLater();
};

class DelayEnable : public eng::Component {
 public:
  void OnEnable() override;

  // --- Template.
  eng::Ref<eng::Object> effect;
  float time1 = 0;
  float time2 = 0;
  int isLoopNumber = 0;

 private:
  eng::Sequence Flash();
  void Show(bool shown);
};

class TimedDestroy : public eng::Component {
 public:
  void Awake() override;

  float lifetime = 2;  // template

 private:
  void Expire();

  eng::Tween timer_;  // a tween, not a sequence: it keeps counting while the object is hidden
};
