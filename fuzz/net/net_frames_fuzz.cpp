// The frame splitter: every frame it returns lies inside the packet, and
// the frames it returns, laid end to end, are the packet's start.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/net/net_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> packet(data, size);
  std::vector<eng::Frame> frames;
  std::string error;
  bool whole = eng::SplitFrames(packet, frames, error);
  std::size_t at = 0;
  for (const eng::Frame& frame : frames) {
    at += eng::kFrameHeaderBytes;
    if (frame.body.data() != data + at || at + frame.body.size() > size) std::abort();
    at += frame.body.size();
  }
  if (whole != (at == size) || (!whole && error.empty())) std::abort();
  return 0;
}
