// Frames: a packet holds one or more frames, each a 16-bit little-endian
// body length, a 16-bit kind and the body. Commands and client calls keep
// the kinds the game's catalogue gives them (5 and 2); the layer's own
// messages take the kinds from 32 on.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/net_writer.h"

namespace eng {

enum class NetKind : std::uint16_t {
  ClientCall = 2,
  Command = 5,
  Hello = 32,
  Spawn = 33,
  Destroy = 34,
  Owner = 35,
  State = 36,
  SceneChange = 37,
  ClientReady = 38,
  AddPlayer = 39,
  ReadyToBegin = 40,
};

inline constexpr std::size_t kFrameHeaderBytes = 4;
inline constexpr std::size_t kMaxFrameBody = 0xFFFF;

bool IsKnownKind(std::uint16_t kind);
std::string_view KindName(NetKind kind);

struct Frame {
  std::uint16_t kind;  // may be unknown: the receiver drops such a frame alone
  std::span<const std::uint8_t> body;
};

// Splits a packet into frames. False, with the reason, for a length past the
// packet's end: the frames before the fault come back in `frames`, the rest
// is lost (nothing after a bad length can be trusted).
bool SplitFrames(std::span<const std::uint8_t> packet, std::vector<Frame>& frames, std::string& error);

// Cuts a run of whole frames into packets of at most `maxPacket` bytes, at
// frame boundaries only (a frame longer than that goes alone).
void PackFrames(std::span<const std::uint8_t> frames, std::size_t maxPacket,
                const std::function<void(std::span<const std::uint8_t>)>& send);

// Builds one frame: the length slot is written as 0 and filled in by End.
class FrameBuilder {
 public:
  explicit FrameBuilder(NetKind kind);
  NetWriter& body() { return writer_; }
  // The whole frame, or empty when the body is longer than a frame can say.
  std::vector<std::uint8_t> End();

 private:
  NetWriter writer_;
};

}  // namespace eng
