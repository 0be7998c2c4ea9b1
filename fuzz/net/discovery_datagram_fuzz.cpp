// The room-discovery datagram, as anyone on the network may send it. A
// datagram the decoder accepts must encode back to the same bytes; a text
// the encoder accepts must decode back to the same text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/discovery_datagram.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace eng::net;
  const std::span<const std::uint8_t> bytes(data, size);

  DiscoveryMessage message;
  std::vector<std::uint8_t> encoded;
  std::string error;
  if (DecodeDiscoveryDatagram(bytes, message) == DatagramFault::None) {
    if (!EncodeDiscoveryDatagram(message.identity, message.text, encoded, error)) std::abort();
    if (!std::equal(encoded.begin(), encoded.end(), bytes.begin(), bytes.end())) std::abort();
  }

  // libFuzzer may pass no pointer for an empty input.
  const std::string_view text =
      size == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(data), size);
  const DiscoveryIdentity identity{-7, 0, 2147483647};
  if (EncodeDiscoveryDatagram(identity, text, encoded, error)) {
    if (encoded.size() > kMaxDiscoveryDatagramBytes) std::abort();
    DiscoveryMessage back;
    if (DecodeDiscoveryDatagram(encoded, back) != DatagramFault::None) std::abort();
    if (back.text != text || back.identity != identity) std::abort();
  }
  return 0;
}
