// One message body reader under the fuzzer: whatever the bytes, the reader
// returns (true only for a whole, well-formed body) and a body it accepts
// writes back to the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/net/net_messages.h"

namespace netfuzz {

template <class M>
int FuzzMessage(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  eng::NetReader reader(bytes);
  M message;
  if (!eng::Read(reader, message)) return 0;
  if (!reader.ok() || reader.remaining() != 0) std::abort();
  eng::NetWriter writer;
  eng::Write(writer, message);
  // Packed integers have one shortest form; a reader that takes longer ones
  // would let two peers disagree on a message's bytes, so the round trip
  // must give the input back.
  if (writer.bytes().size() != size || !std::equal(writer.bytes().begin(), writer.bytes().end(), bytes.begin())) {
    std::abort();
  }
  return 0;
}

}  // namespace netfuzz
