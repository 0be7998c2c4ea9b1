// The call message body reader.
#include "fuzz/net/message_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return netfuzz::FuzzMessage<eng::CallMessage>(data, size);
}
