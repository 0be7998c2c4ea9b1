#include "engine/platform/command_line.h"

#include <charconv>

namespace eng {

std::string UsageText() {
  return "usage: duskfront [--headless] [--frames N] [--data-dir DIR]\n"
         "                 [--lang CODE] [--host-message TEXT] [--screenshot FILE]\n"
         "  --headless          run with no window, GPU or sound card\n"
         "  --frames N          exit after N frames\n"
         "  --data-dir DIR      keep preferences and logs in DIR\n"
         "  --lang CODE         the device language (zh-CN, zh-TW, en, ko, ja, ...)\n"
         "  --host-message TEXT deliver TEXT as the host application's message\n"
         "  --screenshot FILE   write the last frame to FILE as a PNG\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  LaunchOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--frames") {
      if (!value(text)) break;
      long n = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      if (ec != std::errc() || end != text.data() + text.size() || n < 0) {
        result.error = "--frames needs a whole number of frames, not \"" + text + "\"";
        break;
      }
      o.frames = n;
    } else if (arg == "--data-dir") {
      if (!value(text)) break;
      o.dataDir = text;
    } else if (arg == "--lang") {
      if (!value(o.lang)) break;
    } else if (arg == "--host-message") {
      if (!value(text)) break;
      o.hostMessage = text;
    } else if (arg == "--screenshot") {
      if (!value(text)) break;
      o.screenshot = text;
    } else {
      result.error = "unknown option " + arg;
      break;
    }
  }
  return result;
}

}  // namespace eng
