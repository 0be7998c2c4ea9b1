// The argument forms: the first byte of each step picks a form, the reader
// reads it from the rest. Reads never run past the input, a failed reader
// stays failed, and accepted values are the ones the forms allow.
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/utf8.h"
#include "engine/net/net_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::span<const std::uint8_t> bytes(data + 1, size - 1);
  eng::NetReader r(bytes);
  std::uint8_t script = data[0];
  for (int step = 0; r.ok() && r.remaining() > 0 && step < 4096; ++step) {
    switch ((script + step) % 9) {
      case 0: r.Int(); break;
      case 1: r.Enum(); break;
      case 2: {
        float f = r.Float();
        if (!std::isfinite(f)) std::abort();
        break;
      }
      case 3: r.Bool(); break;
      case 4: {
        std::string s = r.String();
        if (s.size() > eng::NetReader::kMaxStringBytes || eng::ToValidUtf8(s) != s) std::abort();
        break;
      }
      case 5: r.Vec3(); break;
      case 6: r.Quat(); break;
      case 7: r.NetId(); break;
      case 8: r.Object(); break;
    }
    if (r.position() > bytes.size()) std::abort();
  }
  bool failed = !r.ok();
  r.Int();
  if (failed && r.ok()) std::abort();
  return 0;
}
