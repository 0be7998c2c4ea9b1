/*
 * Connects the builder templates in the header to the current engine's tween module, so the header
 * can do with a forward declaration of that class.
 */
#include "engine/tween/value_tweens.h"

#include "engine/core/engine.h"
#include "engine/tween/tween_module.h"

namespace eng {
namespace detail {

TweenModule& CurrentTweens() { return Engine::Current().Module<TweenModule>(); }

Tween AddTween(TweenModule& module, std::unique_ptr<TweenBase> tween) { return module.Add(std::move(tween)); }

}  // namespace detail

namespace tween {

int Kill(const Tracked& target, bool complete) { return detail::CurrentTweens().KillTweensOf(target, complete); }

}  // namespace tween
}  // namespace eng
