#include "engine/platform/command_line.h"

#include <charconv>
#include <string_view>

namespace eng {

namespace {

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  unsigned port = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

// "GAME,DISCOVERY" into the options; returns what is wrong with it, empty when nothing is.
std::string ParseNetPorts(const std::string& text, LaunchOptions& o) {
  const std::size_t comma = text.find(',');
  std::optional<std::uint16_t> game, discovery;
  if (comma != std::string::npos) {
    game = ParsePort(std::string_view(text).substr(0, comma));
    discovery = ParsePort(std::string_view(text).substr(comma + 1));
  }
  if (!game || !discovery) {
    return "--net-ports needs two ports from 1 to 65535 as GAME,DISCOVERY, not \"" + text + "\"";
  }
  if (*game == *discovery) return "--net-ports needs two different ports, not \"" + text + "\"";
  o.gamePort = game;
  o.discoveryPort = discovery;
  return {};
}

}  // namespace

std::string UsageText() {
  return "usage: duskfront [--headless] [--frames N] [--data-dir DIR] [--lang CODE]\n"
         "                 [--host-message TEXT] [--screenshot FILE] [--lan]\n"
         "                 [--net-ports GAME,DISCOVERY] [--input FILE]\n"
         "                 [--fight SCENE [--fight-role ROLE] [--fight-weapons A,B]]\n"
         "  --headless          run with no window, GPU or sound card\n"
         "  --frames N          exit after N frames\n"
         "  --data-dir DIR      keep preferences and logs in DIR\n"
         "  --lang CODE         the device language (zh-CN, zh-TW, en, ko, ja, ...)\n"
         "  --host-message TEXT deliver TEXT as the host application's message\n"
         "  --screenshot FILE   write the last frame to FILE as a PNG\n"
         "  --lan               play on the local network (listen on every interface,\n"
         "                      broadcast rooms to 255.255.255.255)\n"
         "  --net-ports GAME,DISCOVERY\n"
         "                      the game and room-discovery ports (1 to 65535, different)\n"
         "  --input FILE        replay the input script FILE, for tests (docs/input-scripts.md)\n"
         "  --fight SCENE       go from the main city straight into the fight scene SCENE\n"
         "                      (a build-table name, e.g. RoleYard) with a role and two\n"
         "                      weapons, for tests; --input then starts once the role stands\n"
         "  --fight-role ROLE   the role of --fight (default C10001)\n"
         "  --fight-weapons A,B the two weapons of --fight (default WUZI,DBS)\n"
         "Options with a value also take the form --name=value.\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  LaunchOptions& o = result.options;
  for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string> inlineValue;
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = std::string(arg.substr(eq + 1));
    }
    // The value of an option: "--name=value", or the next argument unless that is an option itself.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) {
        if (inlineValue->empty()) result.error = std::string(name) + " needs a value";
        return inlineValue->empty() ? std::nullopt : inlineValue;
      }
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        result.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (name == "--headless" && !inlineValue) {
      o.headless = true;
    } else if (name == "--lan" && !inlineValue) {
      o.lan = true;
    } else if ((name == "--help" || name == "-h") && !inlineValue) {
      o.help = true;
    } else if (name == "--frames") {
      auto text = value();
      if (!text) break;
      long n = 0;
      auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
      if (ec != std::errc() || end != text->data() + text->size() || n < 0) {
        result.error = "--frames needs a whole number of frames, not \"" + *text + "\"";
        break;
      }
      o.frames = n;
    } else if (name == "--data-dir") {
      if (auto text = value()) o.dataDir = *text;
    } else if (name == "--lang") {
      if (auto text = value()) o.lang = *text;
    } else if (name == "--host-message") {
      if (auto text = value()) o.hostMessage = *text;
    } else if (name == "--screenshot") {
      if (auto text = value()) o.screenshot = *text;
    } else if (name == "--net-ports") {
      if (auto text = value()) result.error = ParseNetPorts(*text, o);
    } else if (name == "--input") {
      if (auto text = value()) o.inputScript = *text;
    } else if (name == "--fight") {
      if (auto text = value()) o.fight = *text;
    } else if (name == "--fight-role") {
      if (auto text = value()) o.fightRole = *text;
    } else if (name == "--fight-weapons") {
      auto text = value();
      if (!text) break;
      const auto comma = text->find(',');
      if (comma == std::string::npos || comma == 0 || comma + 1 == text->size() ||
          text->find(',', comma + 1) != std::string::npos) {
        result.error = "--fight-weapons needs two weapon names, A,B, not \"" + *text + "\"";
        break;
      }
      o.fightWeapons = {text->substr(0, comma), text->substr(comma + 1)};
    } else {
      result.error = "unknown option " + std::string(arg);
    }
  }
  return result;
}

net::Settings ApplyNetOptions(const LaunchOptions& options, net::Settings settings) {
  if (options.lan) {
    settings.listenAddress = "0.0.0.0";
    settings.broadcastAddress = "255.255.255.255";
  }
  if (options.gamePort) settings.gamePort = *options.gamePort;
  if (options.discoveryPort) settings.discoveryPort = *options.discoveryPort;
  return settings;
}

}  // namespace eng
