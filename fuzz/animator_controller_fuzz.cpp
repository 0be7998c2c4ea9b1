// Animator controller files. Whatever is read must hold together: every
// index the animator follows (a default state, a transition's destination,
// a condition's parameter) must lie inside the controller.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/animation/animator_controller.h"
#include "fuzz/fuzz_support.h"

namespace {

// A count of 0 rejects every index, 0 included.
bool Inside(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// The destination is an index into the states of the transition's own layer, while parameters are
// shared by the whole controller.
bool Holds(const eng::AnimatorController& controller, const eng::AnimatorLayerSpec& layer,
           const eng::AnimatorTransition& transition) {
  if (!Inside(transition.destination, layer.states.size())) return false;
  for (const eng::AnimatorCondition& condition : transition.conditions) {
    if (!Inside(condition.parameter, controller.parameters().size())) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The comma expression runs QuietLog once, on the first input, and the static keeps later inputs
  // from repeating it.
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  const std::shared_ptr<const eng::AnimatorController> controller =
      eng::AnimatorController::Parse(fuzz::Text(data, size), "Fuzz.controller");
  if (!controller) return 0;
  for (const eng::AnimatorLayerSpec& layer : controller->layers()) {
    // A layer without states must say -1; with three states only 0 to 2 pass, and -1 traps.
    if (layer.states.empty() ? layer.defaultState != -1 : !Inside(layer.defaultState, layer.states.size())) {
      __builtin_trap();
    }
    // Any-state transitions are stored on the layer, apart from those of each state, so both sets
    // are walked.
    for (const eng::AnimatorTransition& transition : layer.anyState) {
      if (!Holds(*controller, layer, transition)) __builtin_trap();
    }
    for (const eng::AnimatorStateSpec& state : layer.states) {
      for (const eng::AnimatorTransition& transition : state.transitions) {
        if (!Holds(*controller, layer, transition)) __builtin_trap();
      }
    }
  }
  return 0;
}
