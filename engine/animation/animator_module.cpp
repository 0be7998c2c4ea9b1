#include "engine/animation/animator_module.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"

namespace eng {

AnimatorModule::AnimatorModule(Engine& engine) : EngineModule(engine) {}
AnimatorModule::~AnimatorModule() = default;

void AnimatorModule::Register(Animator& animator) { animators_.emplace_back(&animator); }

std::shared_ptr<const AnimatorController> AnimatorModule::LoadController(std::string_view path) {
  auto normalised = NormalizeResourcePath(path);
  if (!normalised) return nullptr;
  if (auto it = cache_.find(*normalised); it != cache_.end()) return it->second;
  auto file = engine().Module<Resources>().Locate(*normalised, ".controller");
  if (!file) {
    Log::Error("Animator controller \"" + *normalised + "\" not found");
    return nullptr;
  }
  auto controller = AnimatorController::Load(*file, *normalised);
  // A damaged file is not cached: a fixed one is read on the next try.
  if (controller) cache_.emplace(*normalised, controller);
  return controller;
}

void AnimatorModule::OnAdvance(float deltaTime, float unscaledDeltaTime) {
  bool dead = false;
  // Animators made by an event handler wait for the next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i].get();
    if (!animator) {
      dead = true;
      continue;
    }
    if (!animator->isActiveAndEnabled()) continue;
    fired_.clear();
    const float dt = animator->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
    animator->Advance(dt, fired_);
    if (!fired_.empty()) Deliver(*animator);
  }
  if (dead) std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
}

void AnimatorModule::Deliver(Animator& animator) {
  const Ref<Animator> self(&animator);
  // Handlers may swap the controller; the events' texts live in this one.
  const std::shared_ptr<const AnimatorController> keep = animator.controller_;
  const ComponentRegistry* registry = engine().FindModule<ComponentRegistry>();
  // Taken out of the member for the walk (and handed back, keeping its
  // memory), so nothing a handler sets off can change it underneath.
  std::vector<Animator::FiredEvent> fired;
  fired.swap(fired_);
  for (const Animator::FiredEvent& f : fired) {
    // A handler that disables or destroys the animator stops the rest.
    Animator* a = self.get();
    if (!a || !a->isActiveAndEnabled()) break;
    const AnimatorStateSpec& state = keep->layers()[static_cast<std::size_t>(f.layer)].states[static_cast<std::size_t>(f.state)];
    AnimationEventArg arg;
    arg.handler = f.spec->handler;
    arg.intValue = f.spec->intParameter;
    arg.floatValue = f.spec->floatParameter;
    arg.stringValue = f.spec->stringParameter;
    arg.state = state.name;
    arg.layer = f.layer;
    if (events_.Deliver(a->object(), arg, registry) == 0) {
      if (Animator* still = self.get()) {
        still->WarnOnce("event:" + f.spec->handler, "no component handles the animation event \"" + f.spec->handler +
                                                        "\" (state \"" + state.name + "\")");
      }
    }
  }
  fired.clear();
  fired_.swap(fired);
}

void RegisterAnimationEvent(Component& owner, std::string_view handler, AnimationEventHandler call) {
  owner.engine().Module<AnimatorModule>().events().Register(owner, handler, std::move(call));
}

void UnregisterAnimationEvents(Component& owner) {
  if (auto* module = owner.engine().FindModule<AnimatorModule>()) module->events().Unregister(owner);
}

}  // namespace eng
