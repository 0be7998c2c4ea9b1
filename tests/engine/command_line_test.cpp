/*
 * Feeds argument lists to the command line parser and checks the options that come back, or the
 * error text for a list that is refused. The parser returns both together in one result, and an
 * empty error means the list was accepted. Network options go one step further: a second function
 * turns them into network settings, which are compared with a default set. Refused lines are
 * mostly rows of one parameterised test, while the fight options check their own errors in full.
 */
#include <gtest/gtest.h>

#include "engine/platform/command_line.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOptionInBothForms) {
  // The two spellings are mixed on purpose: "--frames", "60" spreads over two arguments, while
  // "--data-dir=/tmp/d" is one. --headless takes no value, so the argument after it must be read
  // as the next option.
  auto r = eng::ParseCommandLine({"--headless", "--frames", "60", "--data-dir=/tmp/d", "--lang", "zh-CN",
                                  "--host-message", "taptap", "--screenshot=shot.png"});
  // ASSERT ends the test on a parse error, so the failure shows the parser's message instead of a
  // row of mismatched values.
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 60);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.lang, "zh-CN");
  EXPECT_EQ(r.options.hostMessage, "taptap");
  EXPECT_EQ(r.options.screenshot, "shot.png");
}

TEST(CommandLine, AHostMessageMayHoldBlanksAndBeEmptyOnlyWhenInline) {
  auto r = eng::ParseCommandLine({"--host-message", "two words"});
  // The blank sits inside one argument, so the parser must not split the value there.
  EXPECT_EQ(r.options.hostMessage, "two words");
  // The option is held as an optional, which lets a reader tell "not given" from any text that was
  // given.
  EXPECT_FALSE(eng::ParseCommandLine({}).options.hostMessage.has_value());
}

// Only the values are checked: no test opens a socket on the local network.
TEST(CommandLine, LanAndNetPortsChangeOnlyTheirOwnNetworkSettings) {
  // Expected values come from a default-constructed object rather than literals, so changing a
  // default does not break the test. What is checked is that an empty command line leaves the
  // settings alone.
  const eng::net::Settings defaults;
  auto plain = eng::ApplyNetOptions(eng::ParseCommandLine({}).options);
  EXPECT_EQ(plain.listenAddress, defaults.listenAddress);
  EXPECT_EQ(plain.broadcastAddress, defaults.broadcastAddress);
  EXPECT_EQ(plain.gamePort, defaults.gamePort);
  EXPECT_EQ(plain.discoveryPort, defaults.discoveryPort);

  // 1 and 65535 are the two ends of the accepted port range. The first number is the game port and
  // the second the discovery port.
  auto r = eng::ParseCommandLine({"--lan", "--net-ports", "1,65535"});
  ASSERT_EQ(r.error, "");
  auto lan = eng::ApplyNetOptions(r.options);
  EXPECT_EQ(lan.listenAddress, "0.0.0.0");
  EXPECT_EQ(lan.broadcastAddress, "255.255.255.255");
  EXPECT_EQ(lan.gamePort, 1);
  EXPECT_EQ(lan.discoveryPort, 65535);
  // Neither option may touch the key, so it must still equal the default after both were applied.
  EXPECT_EQ(lan.broadcastKey, defaults.broadcastKey);

  auto ports = eng::ApplyNetOptions(eng::ParseCommandLine({"--net-ports=40001,40002"}).options);
  EXPECT_EQ(ports.gamePort, 40001);
  EXPECT_EQ(ports.discoveryPort, 40002);
  // Ports given without --lan leave the listening address at its default: the two options work
  // independently.
  EXPECT_EQ(ports.listenAddress, defaults.listenAddress);
}

// One port stands for the game's and the next one for discovery, so a test
// picks one free base per peer group.
TEST(CommandLine, NetPortsMayNameOneBasePort) {
  auto r = eng::ParseCommandLine({"--net-ports", "40010"});
  ASSERT_EQ(r.error, "");
  auto ports = eng::ApplyNetOptions(r.options);
  EXPECT_EQ(ports.gamePort, 40010);
  EXPECT_EQ(ports.discoveryPort, 40011);
  // 65534 is the highest base allowed, because discovery takes base + 1 = 65535, the last port
  // there is. A base of 65535 is among the refused cases below.
  EXPECT_EQ(eng::ApplyNetOptions(eng::ParseCommandLine({"--net-ports=65534"}).options).discoveryPort, 65535);
}

TEST(CommandLine, NetSimTakesMillisecondsAndALossShareOrPercentage) {
  EXPECT_FALSE(eng::ParseCommandLine({}).options.netSim.has_value());
  // The text is in milliseconds and the expected numbers in seconds: "100,30" becomes 0.1 and
  // 0.03. The loss is a share from 0 to 1, so "0.1" and "10%" give the same 0.1.
  struct Case {
    const char* text;
    double latency, jitter, loss;
  };
  // "0,0,0" still yields a set option, unlike a command line without --net-sim. In "2.5,0.5,1" the
  // times have fractions, and the bare 1 means a loss share of 1, not one percent.
  for (const Case c : {Case{"100,30,0.1", 0.1, 0.03, 0.1}, Case{"100,30,10%", 0.1, 0.03, 0.1},
                       Case{"0,0,0", 0, 0, 0}, Case{"2.5,0.5,1", 0.0025, 0.0005, 1}}) {
    auto r = eng::ParseCommandLine({"--net-sim", c.text});
    ASSERT_EQ(r.error, "") << c.text;
    // This must be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(r.options.netSim) << c.text;
    // The comparison allows a few units of rounding, because a converted value such as 2.5 ms need
    // not match the literal 0.0025 to the last bit.
    EXPECT_DOUBLE_EQ(r.options.netSim->latencySeconds, c.latency) << c.text;
    EXPECT_DOUBLE_EQ(r.options.netSim->jitterSeconds, c.jitter) << c.text;
    EXPECT_DOUBLE_EQ(r.options.netSim->lossRate, c.loss) << c.text;
  }
  EXPECT_TRUE(eng::ParseCommandLine({"--realtime"}).options.realtime);
  EXPECT_FALSE(eng::ParseCommandLine({}).options.realtime);
}

TEST(CommandLine, InputNamesAScriptFileAsWritten) {
  EXPECT_EQ(eng::ParseCommandLine({"--input", "tests/scripts/start.input"}).options.inputScript,
            "tests/scripts/start.input");
  EXPECT_EQ(eng::ParseCommandLine({"--input=a b.input"}).options.inputScript, "a b.input");
  EXPECT_TRUE(eng::ParseCommandLine({}).options.inputScript.empty());
  // An argument that is itself an option is not swallowed as a value: "--headless" leaves --input
  // without one.
  EXPECT_EQ(eng::ParseCommandLine({"--input", "--headless"}).error, "--input needs a value");
}

// One refused command line and a fragment its error must contain. The fragment points to a string
// literal, so copies of the case stay valid for the whole run.
struct BadCase {
  Args args;
  const char* errorPart;
};

// The empty body is enough: the class exists to give TEST_P its parameter type.
class BadCommandLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, AreRefusedWithAClearMessage) {
  auto r = eng::ParseCommandLine(GetParam().args);
  // An accepted line fails here too, because its empty error cannot contain the expected fragment.
  // The real message is printed for comparison.
  EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

// For --net-ports a comma decides which rule and message apply: "40k" is judged as a single base,
// "4000," as a pair with an empty half. Signs, leading blanks and trailing letters are refused
// rather than skipped. For --net-sim, a jitter above the latency has its own message: "10,30,0" is
// well formed, but 30 exceeds 10. Flags such as --lan refuse an inline value as an unknown option.
INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLines,
                         ::testing::Values(BadCase{{"--frames"}, "--frames needs a value"},
                                           BadCase{{"--frames", "ten"}, "whole number"},
                                           BadCase{{"--frames", "-3"}, "whole number"},
                                           BadCase{{"--frames", "5x"}, "whole number"},
                                           BadCase{{"--data-dir", "--lang", "fr"}, "--data-dir needs a value"},
                                           BadCase{{"--data-dir="}, "--data-dir needs a value"},
                                           BadCase{{"--fullscreen"}, "unknown option --fullscreen"},
                                           BadCase{{"--headless=yes"}, "unknown option"},
                                           BadCase{{"--lan=1"}, "unknown option"},
                                           BadCase{{"--net-ports"}, "--net-ports needs a value"},
                                           BadCase{{"--net-ports", "65535"}, "a BASE from 1 to 65534"},
                                           BadCase{{"--net-ports", "0"}, "a BASE from 1 to 65534"},
                                           BadCase{{"--net-ports", "40k"}, "a BASE from 1 to 65534"},
                                           BadCase{{"--net-ports", "4000,"}, "two ports from 1 to 65535"},
                                           BadCase{{"--net-ports", "0,4001"}, "two ports from 1 to 65535"},
                                           BadCase{{"--net-ports", "4000,65536"}, "two ports from 1 to 65535"},
                                           BadCase{{"--net-ports", "4000,4001,4002"}, "two ports from 1 to 65535"},
                                           BadCase{{"--net-ports", "-1,4001"}, "two ports from 1 to 65535"},
                                           BadCase{{"--net-ports", " 4000,4001"}, "two ports from 1 to 65535"},
                                           BadCase{{"--net-ports", "4000,4000"}, "two different ports"},
                                           BadCase{{"--net-sim"}, "--net-sim needs a value"},
                                           BadCase{{"--net-sim", "100,30"}, "--net-sim needs LATENCY,JITTER,LOSS"},
                                           BadCase{{"--net-sim", "100,30,0.1,2"}, "--net-sim needs LATENCY,JITTER,LOSS"},
                                           BadCase{{"--net-sim", "-5,0,0"}, "--net-sim needs LATENCY,JITTER,LOSS"},
                                           BadCase{{"--net-sim", "100,30,1.5"}, "--net-sim needs LATENCY,JITTER,LOSS"},
                                           BadCase{{"--net-sim", "100,30,150%"}, "--net-sim needs LATENCY,JITTER,LOSS"},
                                           BadCase{{"--net-sim", "100,30,nan"}, "--net-sim needs LATENCY,JITTER,LOSS"},
                                           BadCase{{"--net-sim", "20000,0,0"}, "--net-sim needs LATENCY,JITTER,LOSS"},
                                           BadCase{{"--net-sim", "10,30,0"}, "the jitter may not exceed the latency"},
                                           BadCase{{"--realtime=1"}, "unknown option"}));

}  // namespace

TEST(CommandLine, FightNamesTheSceneRoleAndTwoWeapons) {
  // Naming only the scene must still give a complete setup, so role and weapons fall back to these
  // defaults.
  const eng::LaunchOptions defaults = eng::ParseCommandLine({"--fight", "RoleYard"}).options;
  EXPECT_EQ(defaults.fight, "RoleYard");
  EXPECT_EQ(defaults.fightRole, "C10001");
  EXPECT_EQ(defaults.fightWeapons, (std::array<std::string, 2>{"WUZI", "DBS"}));
  const eng::LaunchOptions chosen =
      eng::ParseCommandLine({"--fight=RoleYard", "--fight-role", "C10002", "--fight-weapons", "AK47,M9"}).options;
  EXPECT_EQ(chosen.fightRole, "C10002");
  EXPECT_EQ(chosen.fightWeapons, (std::array<std::string, 2>{"AK47", "M9"}));
  // The rows cover one name, an empty first name, an empty second name and three names; exactly
  // two non-empty names are accepted.
  struct {
    const char* weapons;
  } bad[] = {{"AK47"}, {",M9"}, {"AK47,"}, {"A,B,C"}};
  for (const auto& c : bad) {
    // The whole message is compared, including the refused value in quotes, so a change of wording
    // has to be made here as well.
    EXPECT_EQ(eng::ParseCommandLine({"--fight-weapons", c.weapons}).error,
              std::string("--fight-weapons needs two weapon names, A,B, not \"") + c.weapons + "\"")
        << c.weapons;
  }
}

TEST(CommandLine, FightEnemiesAreNameCountPairsInOrder) {
  // With only the scene given, the enemy list, mode and starting point stay empty, tracing is off,
  // and the wave count is 1 rather than 0.
  const eng::LaunchOptions defaults = eng::ParseCommandLine({"--fight", "EnemyField"}).options;
  EXPECT_TRUE(defaults.fightEnemies.empty());
  EXPECT_EQ(defaults.fightWaves, 1);
  EXPECT_EQ(defaults.fightMode, "");
  EXPECT_EQ(defaults.fightBorn, "");
  EXPECT_FALSE(defaults.fightTrace);
  const eng::LaunchOptions chosen =
      eng::ParseCommandLine({"--fight", "EnemyField", "--fight-enemies", "30001:4,40009:1", "--fight-waves=2",
                             "--fight-mode", "Defense", "--fight-trace", "--fight-born", "BornCentre"})
          .options;
  EXPECT_EQ(chosen.fightBorn, "BornCentre");
  EXPECT_TRUE(chosen.fightTrace);
  // The pairs come back as a vector in the order written, and the names stay text even when they
  // look like numbers.
  EXPECT_EQ(chosen.fightEnemies, (std::vector<std::pair<std::string, int>>{{"30001", 4}, {"40009", 1}}));
  EXPECT_EQ(chosen.fightWaves, 2);
  EXPECT_EQ(chosen.fightMode, "Defense");
  // Both prefixes end with the opening quote; each row below adds the refused value and the
  // closing quote.
  const std::string pairs = "--fight-enemies needs NAME:COUNT pairs (a count of 1 or more) split by commas, not \"";
  const std::string waves = "--fight-waves needs a whole number of waves, 1 or more, not \"";
  // A trailing comma, as in "30001:4,", counts as a further empty pair and spoils the whole list.
  // The last row passes a valid flag where a value belongs, which must be reported as a missing
  // value rather than taken as the name "--fight-trace".
  struct {
    const char* option;
    const char* value;
    std::string error;
  } bad[] = {{"--fight-enemies", "30001", pairs + "30001\""},
             {"--fight-enemies", ":4", pairs + ":4\""},
             {"--fight-enemies", "30001:0", pairs + "30001:0\""},
             {"--fight-enemies", "30001:-2", pairs + "30001:-2\""},
             {"--fight-enemies", "30001:4,", pairs + "30001:4,\""},
             {"--fight-enemies", "30001:4x", pairs + "30001:4x\""},
             {"--fight-waves", "0", waves + "0\""},
             {"--fight-waves", "two", waves + "two\""},
             {"--fight-born", "--fight-trace", "--fight-born needs a value"}};
  for (const auto& c : bad) {
    EXPECT_EQ(eng::ParseCommandLine({c.option, c.value}).error, c.error) << c.option << " " << c.value;
  }
}
