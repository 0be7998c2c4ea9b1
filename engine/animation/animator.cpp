/*
 * Keeps the running state of one animator controller: a value per parameter, and a state, time and
 * weight per layer. Both lists follow the order of the controller's own lists, so one index serves
 * both sides, and Reset must rebuild them whenever the controller changes. Setters and getters
 * resolve a name through Parameter, layer calls go through ValidLayer, and mistakes there are
 * logged once and otherwise have no effect. Play is the direct way to put a layer into a state.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/animator_module.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"

namespace eng {

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::Awake() {
  AnimatorModule& module = engine().Module<AnimatorModule>();
  // Awake can run again without registering twice. A controller set before waking is kept, and the
  // path is then not loaded.
  if (!registered_) {
    registered_ = true;
    module.Register(*this);
  }
  if (!controller_ && !controllerPath.empty()) SetController(controllerPath);
}

void Animator::SetController(std::string_view path) {
  // `path` may view controllerPath itself, which the assignment replaces.
  std::string wanted(path);
  SetController(engine().Module<AnimatorModule>().LoadController(wanted));
  // The path is recorded even if the load gave no controller.
  controllerPath = std::move(wanted);
}

// Leaves controllerPath as it was. Setting the same controller again still returns parameters and
// layers to their defaults.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

void Animator::Reset() {
  values_.clear();
  layers_.clear();
  // Forgetting the old warnings lets the new controller's mistakes be reported.
  warned_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) {
    // Each value has a slot for every type, and the parameter's type decides which is used;
    // triggers share the bool slot.
    values_.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
  }
  for (const AnimatorLayerSpec& spec : controller_->layers()) {
    Layer layer;
    layer.state = spec.defaultState;
    layer.weight = spec.weight;
    layers_.push_back(layer);
  }
}

// The keys decide what counts as a repeat. An unknown parameter is keyed by name alone, so SetBool
// and SetFloat on it warn once between them; a wrong type is keyed by call and name, so each call
// warns separately.
void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  if (!warned_.insert(key).second) return;
  Log::Warning("Animator on \"" + object().name() + "\": " + message);
}

// Returns the index into values_, or -1 if the call must do nothing. `a` and `b` are the two
// accepted types; callers that allow one type pass it twice.
int Animator::Parameter(std::string_view name, std::string_view call, AnimatorParameterType a,
                        AnimatorParameterType b) const {
  // Without a controller the load error has been logged already.
  if (!controller_) return -1;
  const int index = controller_->FindParameter(name);
  if (index < 0) {
    WarnOnce("?" + std::string(name),
             "no parameter \"" + std::string(name) + "\" in \"" + controller_->source() + "\"");
    return -1;
  }
  const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(index)].type;
  if (type != a && type != b) {
    WarnOnce(std::string(call) + ":" + std::string(name),
             std::string(call) + " on \"" + std::string(name) + "\", which is a " +
                 std::string(ParameterTypeName(type)));
    return -1;
  }
  return index;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  int i = Parameter(name, "SetBool", AnimatorParameterType::Bool, AnimatorParameterType::Bool);
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = value;
}

void Animator::SetFloat(std::string_view name, float value) {
  int i = Parameter(name, "SetFloat", AnimatorParameterType::Float, AnimatorParameterType::Float);
  if (i >= 0) values_[static_cast<std::size_t>(i)].f = value;
}

void Animator::SetInteger(std::string_view name, int value) {
  int i = Parameter(name, "SetInteger", AnimatorParameterType::Int, AnimatorParameterType::Int);
  if (i >= 0) values_[static_cast<std::size_t>(i)].i = value;
}

// A trigger is a flag, not a counter: setting it twice before it is cleared equals setting it
// once.
void Animator::SetTrigger(std::string_view name) {
  int i = Parameter(name, "SetTrigger", AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
  int i = Parameter(name, "ResetTrigger", AnimatorParameterType::Trigger, AnimatorParameterType::Trigger);
  if (i >= 0) values_[static_cast<std::size_t>(i)].b = false;
}

// Accepts triggers as well, and then tells whether the trigger is still set. SetBool is stricter
// and refuses them.
bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, "GetBool", AnimatorParameterType::Bool, AnimatorParameterType::Trigger);
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}

float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, "GetFloat", AnimatorParameterType::Float, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}

int Animator::GetInteger(std::string_view name) const {
  int i = Parameter(name, "GetInteger", AnimatorParameterType::Int, AnimatorParameterType::Int);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}

// With two layers, 0 and 1 pass while 2 and -1 fail. Without a controller it fails silently.
bool Animator::ValidLayer(int layer, std::string_view call) const {
  if (layer >= 0 && layer < layerCount()) return true;
  if (controller_) {
    WarnOnce(std::string(call) + "#" + std::to_string(layer),
             std::string(call) + ": no layer " + std::to_string(layer) + " in \"" + controller_->source() + "\"");
  }
  return false;
}

int Animator::GetLayerIndex(std::string_view name) const { return controller_ ? controller_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
  if (!ValidLayer(layer, "GetLayerWeight")) return 0;
  return layers_[static_cast<std::size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (!ValidLayer(layer, "SetLayerWeight")) return;
  // clamp would let NaN through, because every comparison with it is false. Infinities need no
  // such test: they clamp to 0 or 1.
  if (std::isnan(weight)) {
    WarnOnce("SetLayerWeight:nan", "SetLayerWeight with a weight that is not a number; ignored");
    return;
  }
  layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

// An invalid layer, or one with no state, yields a default-constructed info.
AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (!ValidLayer(layer, "GetCurrentStateInfo")) return info;
  const Layer& l = layers_[static_cast<std::size_t>(layer)];
  if (l.state < 0) return info;
  const AnimatorStateSpec& s = controller_->layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(l.state)];
  info.name = s.name;
  // Not wrapped here: a time of 3 s in a 2 s clip reads 1.5, loop or not. The division relies on
  // states having a non-zero length.
  info.normalizedTime = static_cast<float>(l.time / s.length);
  info.length = s.length;
  info.loop = s.loop;
  info.speed = s.speed;
  return info;
}

// A silent query. A negative layer gives false here, whereas Play takes it as a request to search.
bool Animator::HasState(std::string_view state, int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return false;
  return controller_->layers()[static_cast<std::size_t>(layer)].FindState(state) >= 0;
}

// Changes one layer only and leaves parameters alone, so a trigger set earlier stays set.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_) return;
  const auto& specs = controller_->layers();
  if (layer < 0) {
    // A negative layer selects the first one that has the state; the loop ends as soon as `layer`
    // is found.
    for (std::size_t i = 0; i < specs.size() && layer < 0; ++i) {
      if (specs[i].FindState(state) >= 0) layer = static_cast<int>(i);
    }
    if (layer < 0) {
      // Logged on each failed call, unlike the once-only warnings for parameters and layers.
      Log::Error("Animator on \"" + object().name() + "\": Play: no layer of \"" + controller_->source() +
                 "\" has a state \"" + std::string(state) + "\"");
      return;
    }
  }
  if (!ValidLayer(layer, "Play")) return;
  const AnimatorLayerSpec& spec = specs[static_cast<std::size_t>(layer)];
  const int index = spec.FindState(state);
  if (index < 0) {
    Log::Error("Animator on \"" + object().name() + "\": Play: layer " + std::to_string(layer) + " of \"" +
               controller_->source() + "\" has no state \"" + std::string(state) + "\"");
    return;
  }
  Layer& l = layers_[static_cast<std::size_t>(layer)];
  l.state = index;
  // Negative, NaN and infinite starts become 0. There is no upper limit: 0.5 in a 2 s state starts
  // at 1 s, and 1.5 starts at 3 s.
  const float at = std::isfinite(normalizedTime) && normalizedTime > 0 ? normalizedTime : 0.0f;
  l.time = static_cast<double>(at) * spec.states[static_cast<std::size_t>(index)].length;
  l.fresh = true;
}

}  // namespace eng
