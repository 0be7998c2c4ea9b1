// The program's command line: the input is its arguments, split at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/command_line.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  std::vector<std::string> args;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    const std::size_t end = std::min(text.find('\0', begin), text.size());
    args.emplace_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  const eng::ParseResult parsed = eng::ParseCommandLine(args);
  // Whatever was understood must be usable as it stands.
  if (parsed.error.empty() && parsed.options.frames && *parsed.options.frames < 0) __builtin_trap();
  return 0;
}
