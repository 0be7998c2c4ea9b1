// Replays an input script: at the start of each frame it hands the events
// of that frame, in file order, to the input module's test source, so they
// reach the game in the same frame's input phase exactly as a test's events
// do. Frame 1 is the first frame after Play.
//
// A wait-log line holds the replay until a log line holding its text has
// been written since the wait before it passed (or since Play), however many
// frames that takes: the script's frames stand still meanwhile, so the events
// after the wait keep their distance from it. A wait longer than its limit
// logs an error naming the script's line, replays nothing more and asks the
// program to quit; failed() then tells the program to end non-zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/base/engine_module.h"
#include "engine/input/input_script.h"

namespace eng {

class TestInputSource;

class InputScriptPlayer : public EngineModule {
 public:
  explicit InputScriptPlayer(Engine& engine) : EngineModule(engine) {}
  ~InputScriptPlayer() override;
  InputScriptPlayer(const InputScriptPlayer&) = delete;
  InputScriptPlayer& operator=(const InputScriptPlayer&) = delete;

  // Replaces any script playing.
  void Play(InputScript script);

  bool playing() const { return source_ != nullptr; }
  std::size_t replayed() const { return next_; }
  std::size_t remaining() const { return script_.events.size() - next_; }
  // The frame of the last event replayed, 0 before the first.
  std::int64_t lastReplayedFrame() const { return next_ == 0 ? 0 : script_.events[next_ - 1].frame; }
  // Waiting at a wait-log line.
  bool waiting() const { return waitingSince_ >= 0; }
  // A wait-log line ran out of frames.
  bool failed() const { return failed_; }

  // "Input script <name>: <n> events, last frame <f>" for what was replayed,
  // and a warning for events the run ended before.
  void LogSummary() const;

  void OnFrameBegin() override;

 private:
  std::int64_t frameOfReplay() const;
  std::int64_t framesSincePlay() const;
  // Points the log listener at the first wait from next_ on, forgetting what it heard.
  void ListenForNextWait();
  void StopListening();

  InputScript script_;
  std::size_t next_ = 0;
  std::int64_t startFrame_ = 0;  // the engine's frame count when Play was called
  std::int64_t heldFrames_ = 0;  // frames the script's clock stood still at waits
  std::int64_t waitingSince_ = -1;  // frames since Play when the current wait began
  bool failed_ = false;
  TestInputSource* source_ = nullptr;
  // The log listener: lines may come from any thread.
  int logCallback_ = -1;
  std::mutex heardMutex_;
  std::string listenFor_;  // the next wait's text; empty when no wait is ahead
  bool heard_ = false;
};

}  // namespace eng
