/*
 * Steps through a script's events with one index, next_, and compares each event's frame with a
 * replay clock: the engine's frames since Play less those spent at waits. Play resets the
 * counters, takes the test source and arms a log callback; OnFrameBegin then pushes due events
 * into that source. The callback and the frame code share listenFor_ and heard_, both under
 * heardMutex_.
 */
#include "engine/input/input_script_player.h"

#include "engine/core/engine.h"
#include "engine/base/log.h"
#include "engine/input/input_module.h"
#include "engine/input/test_input_source.h"

namespace eng {

// The log callback captures this, so it has to be removed before the object goes.
InputScriptPlayer::~InputScriptPlayer() { StopListening(); }

void InputScriptPlayer::Play(InputScript script) {
  script_ = std::move(script);
  next_ = 0;
  startFrame_ = engine().time().frameCount;
  heldFrames_ = 0;
  waitingSince_ = -1;
  failed_ = false;
  // Made here rather than in a frame: the engine is going through its modules then.
  source_ = &engine().Module<InputModule>().UseTestSource();
  ListenForNextWait();
}

std::int64_t InputScriptPlayer::framesSincePlay() const { return engine().time().frameCount - startFrame_; }
// A wait at frame 10 that passes 25 frames after Play leaves heldFrames_ at 15, so an event at
// frame 12 goes out at 27.
std::int64_t InputScriptPlayer::frameOfReplay() const { return framesSincePlay() - heldFrames_; }

void InputScriptPlayer::ListenForNextWait() {
  std::string text;
  for (std::size_t i = next_; i < script_.events.size(); ++i) {
    if (script_.events[i].wait) {
      text = script_.events[i].wait->text;
      break;
    }
  }
  // One callback serves all waits of a script; later calls only change the text it looks for.
  if (!text.empty() && logCallback_ < 0) {
    logCallback_ = Log::AddCallback([this](LogLevel, std::string_view line) {
      std::lock_guard lock(heardMutex_);
      if (!listenFor_.empty() && line.find(listenFor_) != std::string_view::npos) heard_ = true;
    });
  }
  std::lock_guard lock(heardMutex_);
  listenFor_ = std::move(text);
  heard_ = false;
}

void InputScriptPlayer::StopListening() {
  if (logCallback_ >= 0) Log::RemoveCallback(logCallback_);
  logCallback_ = -1;
}

void InputScriptPlayer::OnFrameBegin() {
  if (!source_ || failed_) return;
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frameOfReplay(); ++next_) {
    const ScriptedInput& input = script_.events[next_];
    if (!input.wait) {
      source_->Push(input.event);
      continue;
    }
    bool heard = false;
    {
      std::lock_guard lock(heardMutex_);
      heard = heard_;
    }
    // The script's clock stays at the wait's frame until the line comes.
    heldFrames_ = framesSincePlay() - input.frame;
    if (!heard) {
      if (waitingSince_ < 0) waitingSince_ = framesSincePlay();
      // With a limit of 600 and a wait begun at frame 10, frame 610 still waits and 611 fails.
      if (framesSincePlay() - waitingSince_ <= input.wait->limitFrames) return;
      failed_ = true;
      // The error below quotes the awaited text, so the listener goes first and cannot match it.
      StopListening();
      Log::Error("Input script " + script_.name + ":" + std::to_string(input.line) + ": wait-log: no log line held \"" +
                 input.wait->text + "\" within " + std::to_string(input.wait->limitFrames) + " frames; the run ends");
      engine().device().Quit();
      return;
    }
    waitingSince_ = -1;
    // The search for the next wait starts at next_, so it must already be past this one or it
    // would find the same text again.
    ++next_;
    ListenForNextWait();
    --next_;  // the loop steps past the wait
  }
}

void InputScriptPlayer::LogSummary() const {
  if (!source_) return;
  Log::Info("Input script " + script_.name + ": " + std::to_string(replayed()) + " events, last frame " +
            std::to_string(lastReplayedFrame()));
  if (remaining() == 0 || failed_) return;
  const ScriptedInput& first = script_.events[next_];
  Log::Warning("Input script " + script_.name + ": the run ended at frame " + std::to_string(frameOfReplay()) +
               ", before the " + std::to_string(remaining()) + " events from frame " + std::to_string(first.frame) +
               " (line " + std::to_string(first.line) + ") on");
}

}  // namespace eng
