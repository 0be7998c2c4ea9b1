// Input scripts: keyboard, pointer and touch events written down frame by
// frame, for replaying a run without a player (docs/input-scripts.md gives
// the format). Reading is all or nothing: a script with one bad line gives
// one error naming the file and the line, and no events.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_event.h"

namespace eng {

// A pause of the replay until the game has written a log line holding
// `text` (`wait-log`); more than `limitFrames` frames of waiting end the run.
struct LogWait {
  std::string text;
  std::int64_t limitFrames = 0;
};

struct ScriptedInput {
  std::int64_t frame = 0;  // 1 is the first frame of the replay
  int line = 0;            // where the script wrote it
  InputEvent event;
  std::optional<LogWait> wait;  // set for a wait-log line, which replays no event
};

struct InputScript {
  std::string name;  // the file as it was named to the reader
  std::vector<ScriptedInput> events;  // in file order, so by frame

  std::int64_t lastFrame() const { return events.empty() ? 0 : events.back().frame; }
};

struct InputScriptReadResult {
  InputScript script;
  std::string error;  // "<name>:<line>: <what>", or "<name>: <what>"; empty when read
};

// Frames above this are refused: no run lasts that long, and the replay adds
// them to the engine's frame counter.
inline constexpr std::int64_t kMaxScriptFrame = 1'000'000'000;
// The largest script file read: far beyond any test's, far below the memory of a machine.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{64} << 20;
// Pointer ids a script may use: 0 is the mouse, 1 and up a finger each.
inline constexpr int kMaxScriptPointer = 255;
// How long a wait-log waits when its line gives no limit: ten seconds of
// frames at 60 a second.
inline constexpr std::int64_t kDefaultLogWaitFrames = 600;

// The script in `text`; `name` stands for it in errors.
InputScriptReadResult ParseInputScript(std::string_view text, std::string name);
// The script in the file at `path`, named in errors as `path` was written.
InputScriptReadResult ReadInputScript(const std::filesystem::path& path);

}  // namespace eng
