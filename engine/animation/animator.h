// The animator component: plays an animator controller on its object. It
// holds the parameter values, each layer's current state, time and weight,
// and raises the clip events of the states it plays (see animation_events.h).
// The animator module advances every active, enabled animator once a frame
// in the advance phase; a disabled animator, or one on an inactive object,
// is frozen: no time passes, no event fires and no transition is taken, but
// its parameters can still be set.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/component.h"

namespace eng {

enum class AnimatorUpdateMode : std::uint8_t {
  Normal = 0,        // scaled time: slows and stops with the time scale
  UnscaledTime = 1,  // real time: menus that animate while the game is paused
};

struct AnimatorStateInfo {
  std::string_view name;  // empty when the layer has no state
  float normalizedTime = 0;  // whole part: loops done; past 1 on a finished clip that does not loop
  float length = 0;          // seconds at speed 1
  bool loop = false;
  float speed = 1;
  bool IsName(std::string_view state) const { return name == state; }
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // The controller's resource path, as a template sets it; loaded when the animator wakes.
  std::string controllerPath;
  // Multiplies the speed of every state; below 0 reads as 0.
  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Loads the controller at a resource path ("Role/Animators/Soldier"), cached
  // per engine. A missing or unreadable one is logged and leaves the animator
  // without a controller. Either way parameters, states and times restart.
  void SetController(std::string_view path);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  // Parameters. An unknown name, or a call of the wrong type, is logged once
  // per animator and name and changes nothing; reads then give 0 or false.
  bool HasParameter(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  // Stays set until a transition that tests it fires (which clears it) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;  // a trigger reads as whether it is set
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;

  // Layers, by index as the controller lists them.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  // Clamped to [0, 1]. A layer at weight 0 still runs its states and
  // transitions, but its clip events do not fire.
  void SetLayerWeight(int layer, float weight);

  AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
  std::string_view GetCurrentStateName(int layer = 0) const { return GetCurrentStateInfo(layer).name; }
  bool IsName(std::string_view state, int layer = 0) const { return GetCurrentStateInfo(layer).IsName(state); }
  float GetNormalizedTime(int layer = 0) const { return GetCurrentStateInfo(layer).normalizedTime; }
  float GetStateLength(int layer = 0) const { return GetCurrentStateInfo(layer).length; }
  bool HasState(std::string_view state, int layer = 0) const;

  // Switches the layer to the state at once, at that normalised time; layer
  // -1 is the first layer that has the state. Clip events at or after that
  // time fire as it plays. An unknown state is logged and changes nothing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);

  void Awake() override;

 private:
  friend class AnimatorModule;

  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Layer {
    int state = -1;
    double time = 0;    // seconds into the state (at its own speed), over every loop
    bool fresh = true;  // just entered: an event at the entry time still fires
    float weight = 1;
  };
  struct FiredEvent {
    const AnimationEventSpec* spec;
    int layer;
    int state;
    double at;  // seconds into the frame at which it fell
  };

  // Moves every layer on by `deltaTime`, collecting the events passed in time order.
  void Advance(float deltaTime, std::vector<FiredEvent>& fired);
  void AdvanceLayer(int index, double deltaTime, std::vector<FiredEvent>& fired);
  const AnimatorTransition* ReadyTransition(const AnimatorLayerSpec& spec, const Layer& layer) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool AlreadyTaken(const AnimatorTransition* transition) const;
  void Take(Layer& layer, const AnimatorLayerSpec& spec, const AnimatorTransition& transition);
  void CollectEvents(int index, const AnimatorStateSpec& state, double from, double to, bool fresh, double frameOffset,
                     std::vector<FiredEvent>& fired) const;
  void Reset();
  // The parameter's index if it exists and has one of the wanted types; logs once otherwise.
  int Parameter(std::string_view name, std::string_view call, AnimatorParameterType a, AnimatorParameterType b) const;
  bool ValidLayer(int layer, std::string_view call) const;
  void WarnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Value> values_;
  std::vector<Layer> layers_;
  std::vector<const AnimatorTransition*> taken_;  // this frame's, in the layer being advanced
  mutable std::set<std::string, std::less<>> warned_;
  bool registered_ = false;
};

}  // namespace eng
