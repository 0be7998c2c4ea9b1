/*
 * Turns the program's arguments into LaunchOptions and lays the network ones over existing net
 * settings. ParseCommandLine walks the arguments once, fetches each option's value through one
 * lambda, and hands the structured values to small parsers. Those return an error text, empty on
 * success, and write to the options only after the whole value has passed. The first error ends
 * the walk, and the options read before it stay in the result, so a caller has to look at the
 * error first.
 */
#include "engine/platform/command_line.h"

#include <charconv>
#include <climits>
#include <string_view>

namespace eng {

namespace {

// All of `text` as a whole number of at least `least`, or none.
std::optional<long> ParseWhole(std::string_view text, long least) {
  long n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The number must reach the end of the text: "12x" reads as 12 but stops at the x, so it is
  // refused. Empty text and a number too large for a long fail through `ec`.
  if (ec != std::errc() || end != text.data() + text.size() || n < least) return std::nullopt;
  return n;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  // Read as unsigned, so a minus sign is refused outright, and range-checked before the narrowing,
  // where 65536 would otherwise turn into 0.
  unsigned port = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(port);
}

// "GAME,DISCOVERY", or "BASE" for BASE and BASE + 1, into the options;
// returns what is wrong with it, empty when nothing is.
std::string ParseNetPorts(const std::string& text, LaunchOptions& o) {
  const std::size_t comma = text.find(',');
  std::optional<std::uint16_t> game, discovery;
  // "7000,7001" names both ports and "7000" alone gives 7000 and 7001. A third part is refused,
  // because everything after the first comma must be one port. A base of 65535 is turned away
  // since the port after it would not fit.
  if (comma != std::string::npos) {
    game = ParsePort(std::string_view(text).substr(0, comma));
    discovery = ParsePort(std::string_view(text).substr(comma + 1));
  } else if (auto base = ParsePort(text); base && *base < 65535) {
    game = base;
    discovery = static_cast<std::uint16_t>(*base + 1);
  }
  if (!game || !discovery) {
    return "--net-ports needs two ports from 1 to 65535 as GAME,DISCOVERY, or a BASE from 1 to 65534 (the game "
           "port BASE, discovery BASE + 1), not \"" + text + "\"";
  }
  // Only the two-port form can get here with equal ports; a base and its successor always differ.
  if (*game == *discovery) return "--net-ports needs two different ports, not \"" + text + "\"";
  o.gamePort = game;
  o.discoveryPort = discovery;
  return {};
}

// All of `text` as a finite number from `least` to `most`, or none.
std::optional<double> ParseNumber(std::string_view text, double least, double most) {
  double n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // Written as a negated range test so that "nan", which from_chars accepts, fails it; "inf" fails
  // the upper bound.
  if (ec != std::errc() || end != text.data() + text.size() || !(n >= least && n <= most)) return std::nullopt;
  return n;
}

// "LATENCY,JITTER,LOSS": milliseconds, milliseconds, and a share from 0 to 1
// or a percentage ("10%"); returns what is wrong with it.
std::string ParseNetSim(const std::string& text, LaunchOptions& o) {
  const std::string wrong = "--net-sim needs LATENCY,JITTER,LOSS: two times in milliseconds from 0 to 10000 and a "
                            "loss from 0 to 1 (or 0% to 100%), not \"" + text + "\"";
  std::vector<std::string_view> parts;
  // The parts are views into `text`, not copies, so they are good only as long as it is.
  std::string_view rest = text;
  for (std::size_t comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
    parts.push_back(rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
  }
  // What follows the last comma is a part too, even when empty: "100,20," has three parts and then
  // fails because the third is no number.
  parts.push_back(rest);
  if (parts.size() != 3) return wrong;
  // The sign is cut off before parsing and decides the upper limit, so "10%" is held to 100 and
  // "0.1" to 1. The size check above must come first, as this reads the third part.
  const bool percent = parts[2].ends_with('%');
  if (percent) parts[2].remove_suffix(1);
  const auto latency = ParseNumber(parts[0], 0, 10000);
  const auto jitter = ParseNumber(parts[1], 0, 10000);
  const auto loss = ParseNumber(parts[2], 0, percent ? 100 : 1);
  if (!latency || !jitter || !loss) return wrong;
  // Keeps the shortest delay from going below zero: 100 and 20 give 80 to 120 ms.
  if (*jitter > *latency) return "--net-sim: the jitter may not exceed the latency, in \"" + text + "\"";
  // Stored as seconds and a share: "100,20,10%" becomes 0.1, 0.02 and 0.1.
  o.netSim = LaunchOptions::NetSimulation{*latency / 1000, *jitter / 1000, percent ? *loss / 100 : *loss};
  return {};
}

// "NAME:COUNT,NAME:COUNT" into the options; returns what is wrong with it.
std::string ParseFightEnemies(const std::string& text, LaunchOptions& o) {
  std::vector<std::pair<std::string, int>> list;
  std::string_view rest = text;
  while (true) {
    const std::size_t comma = rest.find(',');
    // With no comma left, the length is npos and the item is all that remains.
    const std::string_view item = rest.substr(0, comma);
    const std::size_t colon = item.find(':');
    int count = 0;
    // Without a colon, npos + 1 would wrap to 0 and the whole item would be read as the count,
    // hence the empty view instead.
    const std::string_view digits = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
    // Refuses an empty name, a missing or partly numeric count, and the empty item a trailing
    // comma leaves. "30001:4,40009:2" yields two entries in that order; a name given twice stays
    // as two entries.
    if (colon == 0 || colon == std::string_view::npos || digits.empty() || ec != std::errc() ||
        end != digits.data() + digits.size() || count < 1) {
      return "--fight-enemies needs NAME:COUNT pairs (a count of 1 or more) split by commas, not \"" + text + "\"";
    }
    list.emplace_back(std::string(item.substr(0, colon)), count);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  o.fightEnemies = std::move(list);
  return {};
}

}  // namespace

// The accepted options are the branches in ParseCommandLine, not this text, so a new option has to
// be added in both places.
std::string UsageText() {
  return "usage: duskfront [--headless] [--frames N] [--data-dir DIR] [--lang CODE]\n"
         "                 [--host-message TEXT] [--screenshot FILE] [--lan]\n"
         "                 [--net-ports GAME,DISCOVERY|BASE] [--net-sim L,J,LOSS]\n"
         "                 [--realtime] [--net-report FILE] [--input FILE]\n"
         "                 [--fight SCENE [--fight-role ROLE] [--fight-weapons A,B]\n"
         "                  [--fight-enemies LIST [--fight-waves N] [--fight-born NAME]]\n"
         "                  [--fight-mode MODE]] [--fight-trace]\n"
         "  --headless          run with no window, GPU or sound card\n"
         "  --frames N          exit after N frames\n"
         "  --data-dir DIR      keep preferences and logs in DIR\n"
         "  --lang CODE         the device language (zh-CN, zh-TW, en, ko, ja, ...)\n"
         "  --host-message TEXT deliver TEXT as the host application's message\n"
         "  --screenshot FILE   write the last frame to FILE as a PNG\n"
         "  --lan               play on the local network (listen on every interface,\n"
         "                      broadcast rooms to 255.255.255.255)\n"
         "  --net-ports GAME,DISCOVERY\n"
         "                      the game and room-discovery ports (1 to 65535, different);\n"
         "                      one port BASE stands for BASE,BASE+1\n"
         "  --net-sim LATENCY,JITTER,LOSS\n"
         "                      hold each datagram received LATENCY ms +- JITTER ms and drop\n"
         "                      the share LOSS (0.1 or 10%), for tests\n"
         "  --realtime          pace headless frames to the wall clock, for tests\n"
         "  --net-report FILE   write a network match's report lines to FILE (testing aid)\n"
         "  --input FILE        replay the input script FILE, for tests (docs/input-scripts.md)\n"
         "  --fight SCENE       go from the main city straight into the fight scene SCENE\n"
         "                      (a build-table name, e.g. RoleYard) with a role and two\n"
         "                      weapons, for tests; --input then starts once the role stands\n"
         "  --fight-role ROLE   the role of --fight (default C10001)\n"
         "  --fight-weapons A,B the two weapons of --fight (default WUZI,DBS)\n"
         "  --fight-enemies LIST\n"
         "                      waves of enemies in the --fight scene, NAME:COUNT pairs\n"
         "                      split by commas (30001:4,40009:2), for tests\n"
         "  --fight-waves N     how many such waves, one after the other (default 1)\n"
         "  --fight-born NAME   every enemy is born at the born point NAME (default: each\n"
         "                      at the next born point in turn)\n"
         "  --fight-mode MODE   the game mode of the --fight scene (Survival, Defense, ...;\n"
         "                      default Survival with --fight-enemies)\n"
         "  --fight-trace       log where the role and each enemy stand, every frame, in\n"
         "                      the --fight scene or a scripted network match\n"
         "Options with a value also take the form --name=value.\n";
}

// Expects the arguments without the program's name, since the first one is already read as an
// option. When an option is repeated, the later value replaces the earlier one.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult result;
  LaunchOptions& o = result.options;
  for (std::size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    std::string_view arg = args[i];
    std::string_view name = arg;
    std::optional<std::string> inlineValue;
    // Only the first equals sign splits, so "--data-dir=a=b" gives the value "a=b".
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = std::string(arg.substr(eq + 1));
    }
    // The value of an option: "--name=value", or the next argument unless that is an option itself.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) {
        // "--lang=" is an error rather than an empty value.
        if (inlineValue->empty()) result.error = std::string(name) + " needs a value";
        return inlineValue->empty() ? std::nullopt : inlineValue;
      }
      // A value that itself begins with two dashes must therefore use the inline form, as in
      // "--host-message=--hi". A single dash is let through.
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
        result.error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      // Moves the index past the value, so the loop does not read it as an option next.
      return args[++i];
    };
    // A switch given a value, such as "--headless=1", matches none of these branches and ends as
    // an unknown option.
    if (name == "--headless" && !inlineValue) {
      o.headless = true;
    } else if (name == "--lan" && !inlineValue) {
      o.lan = true;
    } else if (name == "--realtime" && !inlineValue) {
      o.realtime = true;
    } else if (name == "--fight-trace" && !inlineValue) {
      o.fightTrace = true;
    } else if ((name == "--help" || name == "-h") && !inlineValue) {
      // Parsing goes on after this, so a bad option further along still sets an error.
      o.help = true;
    } else if (name == "--frames") {
      auto text = value();
      // `value` has already set the error, which must not be overwritten here.
      if (!text) break;
      // Zero is a valid count.
      o.frames = ParseWhole(*text, 0);
      if (!o.frames) {
        result.error = "--frames needs a whole number of frames, not \"" + *text + "\"";
        break;
      }
    } else if (name == "--data-dir") {
      // When the value is missing, the option keeps its old setting and the error ends the loop.
      if (auto text = value()) o.dataDir = *text;
    } else if (name == "--lang") {
      if (auto text = value()) o.lang = *text;
    } else if (name == "--host-message") {
      if (auto text = value()) o.hostMessage = *text;
    } else if (name == "--screenshot") {
      if (auto text = value()) o.screenshot = *text;
    } else if (name == "--net-ports") {
      // Assigns an empty string on success, which lets the loop continue; a missing value skips
      // the assignment and so keeps its own message.
      if (auto text = value()) result.error = ParseNetPorts(*text, o);
    } else if (name == "--net-sim") {
      if (auto text = value()) result.error = ParseNetSim(*text, o);
    } else if (name == "--net-report") {
      if (auto text = value()) o.netReport = *text;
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
      // Exactly one comma with text on both sides: "A,", ",B" and "A,B,C" are all refused.
      if (comma == std::string::npos || comma == 0 || comma + 1 == text->size() ||
          text->find(',', comma + 1) != std::string::npos) {
        result.error = "--fight-weapons needs two weapon names, A,B, not \"" + *text + "\"";
        break;
      }
      o.fightWeapons = {text->substr(0, comma), text->substr(comma + 1)};
    } else if (name == "--fight-enemies") {
      if (auto text = value()) result.error = ParseFightEnemies(*text, o);
    } else if (name == "--fight-waves") {
      auto text = value();
      if (!text) break;
      const std::optional<long> n = ParseWhole(*text, 1);
      // A long can be wider than an int, so the upper bound is checked before the cast below.
      if (!n || *n > INT_MAX) {
        result.error = "--fight-waves needs a whole number of waves, 1 or more, not \"" + *text + "\"";
        break;
      }
      o.fightWaves = static_cast<int>(*n);
    } else if (name == "--fight-born") {
      if (auto text = value()) o.fightBorn = *text;
    } else if (name == "--fight-mode") {
      if (auto text = value()) o.fightMode = *text;
    } else {
      // Shows the whole argument, with any inline value, not just the name.
      result.error = "unknown option " + std::string(arg);
    }
  }
  return result;
}

// Works on its own copy of the settings and returns it; a port that was not given keeps the value
// passed in, and so do the addresses without the local network option.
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
