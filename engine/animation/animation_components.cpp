/*
 * Binds the names used in templates to members of the animation types. The strings are a data
 * contract: renaming one breaks the templates that use it, while the C++ member can change freely.
 * Operation names also serve clip events, since AnimationEventTable::Deliver looks them up when a
 * component registered no handler of its own.
 */
#include "engine/animation/animation_components.h"

#include "engine/animation/animator.h"
#include "engine/animation/tween_animation.h"
#include "engine/resources/component_registry.h"

namespace eng {

void RegisterAnimationComponents(ComponentRegistry& registry) {
  // "controller" fills only the path; Animator::Awake loads it. Writing the path later does not
  // swap the controller, which takes SetController.
  registry.Register<Animator>("Animator")
      .Field("controller", &Animator::controllerPath)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode)
      .Op("SetTrigger", &Animator::SetTrigger)
      .Op("ResetTrigger", &Animator::ResetTrigger);
  registry.Record<TweenTrack>("TweenTrack")
      .Field("property", &TweenTrack::property)
      .Field("target", &TweenTrack::target)
      .Field("from", &TweenTrack::from)
      .Field("to", &TweenTrack::to)
      .Field("duration", &TweenTrack::duration)
      .Field("delay", &TweenTrack::delay)
      .Field("ease", &TweenTrack::ease)
      .Field("unscaled", &TweenTrack::unscaled);
  registry.Register<TweenAnimation>("TweenAnimation")
      .Field("tracks", &TweenAnimation::tracks)
      .Field("autoPlay", &TweenAnimation::autoPlay)
      .Event("onEnd", &TweenAnimation::onEnd)
      .Event("onRewound", &TweenAnimation::onRewound)
      .Op("PlayForward", &TweenAnimation::PlayForward)
      .Op("PlayBackwards", &TweenAnimation::PlayBackwards)
      .Op("Stop", &TweenAnimation::Stop);
}

}  // namespace eng
