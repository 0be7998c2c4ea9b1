// Replays an input script: at the start of each frame it hands the events
// of that frame, in file order, to the input module's test source, so they
// reach the game in the same frame's input phase exactly as a test's events
// do. Frame 1 is the first frame after Play.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/base/engine_module.h"
#include "engine/input/input_script.h"

namespace eng {

class TestInputSource;

class InputScriptPlayer : public EngineModule {
 public:
  explicit InputScriptPlayer(Engine& engine) : EngineModule(engine) {}

  // Replaces any script playing.
  void Play(InputScript script);

  bool playing() const { return source_ != nullptr; }
  std::size_t replayed() const { return next_; }
  std::size_t remaining() const { return script_.events.size() - next_; }
  // The frame of the last event replayed, 0 before the first.
  std::int64_t lastReplayedFrame() const { return next_ == 0 ? 0 : script_.events[next_ - 1].frame; }

  // "Input script <name>: <n> events, last frame <f>" for what was replayed,
  // and a warning for events the run ended before.
  void LogSummary() const;

  void OnFrameBegin() override;

 private:
  std::int64_t frameOfReplay() const;

  InputScript script_;
  std::size_t next_ = 0;
  std::int64_t startFrame_ = 0;  // the engine's frame count when Play was called
  TestInputSource* source_ = nullptr;
};

}  // namespace eng
