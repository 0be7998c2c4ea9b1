/*
 * Builds, packs and splits the frames of a packet. A sender writes a body through FrameBuilder,
 * whose End fills in the length, and PackFrames groups finished frames into packets. SplitFrames
 * cuts a packet apart again and leaves the kinds unchecked, for IsKnownKind to judge. The length
 * field counts the body without its header.
 */
#include "engine/net/net_frame.h"

namespace eng {

bool IsKnownKind(std::uint16_t kind) {
  return kind == static_cast<std::uint16_t>(NetKind::ClientCall) || kind == static_cast<std::uint16_t>(NetKind::Command) ||
         (kind >= static_cast<std::uint16_t>(NetKind::Hello) && kind <= static_cast<std::uint16_t>(NetKind::ReadyToBegin));
}

std::string_view KindName(NetKind kind) {
  switch (kind) {
    case NetKind::ClientCall: return "client call";
    case NetKind::Command: return "command";
    case NetKind::Hello: return "hello";
    case NetKind::Spawn: return "spawn";
    case NetKind::Destroy: return "destroy";
    case NetKind::Owner: return "owner";
    case NetKind::State: return "state";
    case NetKind::SceneChange: return "scene change";
    case NetKind::ClientReady: return "client ready";
    case NetKind::AddPlayer: return "add player";
    case NetKind::ReadyToBegin: return "ready to begin";
  }
  return "unknown";
}

bool SplitFrames(std::span<const std::uint8_t> packet, std::vector<Frame>& frames, std::string& error) {
  std::size_t at = 0;
  while (at < packet.size()) {
    if (packet.size() - at < kFrameHeaderBytes) {
      error = "frame header cut off at byte " + std::to_string(at);
      return false;
    }
    // Low byte first: bytes 5 and 1 give 5 + 1 * 256 = 261.
    std::size_t length = packet[at] | (packet[at + 1] << 8);
    std::uint16_t kind = static_cast<std::uint16_t>(packet[at + 2] | (packet[at + 3] << 8));
    at += kFrameHeaderBytes;
    if (length > packet.size() - at) {
      error = "frame length " + std::to_string(length) + " runs past the packet's end";
      return false;
    }
    // The body is a view into the packet, so the packet's memory must outlive the frames.
    frames.push_back(Frame{kind, packet.subspan(at, length)});
    at += length;
  }
  return true;
}

void PackFrames(std::span<const std::uint8_t> frames, std::size_t maxPacket,
                const std::function<void(std::span<const std::uint8_t>)>& send) {
  std::size_t start = 0, at = 0;
  while (at + kFrameHeaderBytes <= frames.size()) {
    std::size_t length = kFrameHeaderBytes + (frames[at] | (frames[at + 1] << 8));
    // With maxPacket 100, frames of 60, 30 and 40 bytes go out as 90 and 40. The test `at > start`
    // prevents an empty packet ahead of an oversized frame.
    if (at + length - start > maxPacket && at > start) {
      send(frames.subspan(start, at - start));
      start = at;
    }
    at += length;
  }
  if (frames.size() > start) send(frames.subspan(start));
}

FrameBuilder::FrameBuilder(NetKind kind) {
  writer_.WriteU16(0);
  writer_.WriteU16(static_cast<std::uint16_t>(kind));
}

std::vector<std::uint8_t> FrameBuilder::End() {
  // Moves the bytes out, so a builder makes one frame.
  std::vector<std::uint8_t> bytes = std::move(writer_.bytes());
  std::size_t body = bytes.size() - kFrameHeaderBytes;
  if (body > kMaxFrameBody) return {};
  bytes[0] = static_cast<std::uint8_t>(body);
  bytes[1] = static_cast<std::uint8_t>(body >> 8);
  return bytes;
}

}  // namespace eng
