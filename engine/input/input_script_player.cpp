#include "engine/input/input_script_player.h"

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"

namespace eng {

void InputScriptPlayer::Play(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  startFrame_ = engine().time().frameCount;
  // Made here rather than in a frame: the engine is going through its modules then.
  source_ = &engine().Module<InputModule>().UseTestSource();
}

std::int64_t InputScriptPlayer::frameOfReplay() const { return engine().time().frameCount - startFrame_; }

void InputScriptPlayer::OnFrameBegin() {
  if (!source_) return;
  const std::int64_t frame = frameOfReplay();
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame; ++next_) {
    source_->Push(script_.events[next_].event);
  }
}

void InputScriptPlayer::LogSummary() const {
  if (!source_) return;
  Log::Info("Input script " + script_.name + ": " + std::to_string(replayed()) + " events, last frame " +
            std::to_string(lastReplayedFrame()));
  if (remaining() == 0) return;
  const ScriptedInput& first = script_.events[next_];
  Log::Warning("Input script " + script_.name + ": the run ended at frame " + std::to_string(frameOfReplay()) +
               ", before the " + std::to_string(remaining()) + " events from frame " + std::to_string(first.frame) +
               " (line " + std::to_string(first.line) + ") on");
}

}  // namespace eng
