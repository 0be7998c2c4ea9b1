// Registers the animation components with the component registry, so
// templates can carry them:
//   "Animator"        fields "controller" (a resource path or {"asset": ...}),
//                     "speed", "updateMode" (0 scaled, 1 unscaled); operations
//                     "SetTrigger", "ResetTrigger" (a parameter name)
//   "TweenAnimation"  fields "tracks" (TweenTrack records), "autoPlay";
//                     events "onEnd", "onRewound"; operations "PlayForward",
//                     "PlayBackwards", "Stop"
//   record "TweenTrack" fields "property", "target", "from", "to",
//                     "duration", "delay", "ease", "unscaled"
#pragma once

namespace eng {

class ComponentRegistry;

void RegisterAnimationComponents(ComponentRegistry& registry);

}  // namespace eng
