#include <gtest/gtest.h>

#include "engine/platform/command_line.h"

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, ReadsEveryOptionInBothForms) {
  auto r = eng::ParseCommandLine({"--headless", "--frames", "60", "--data-dir=/tmp/d", "--lang", "zh-CN",
                                  "--host-message", "taptap", "--screenshot=shot.png"});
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
  EXPECT_EQ(r.options.hostMessage, "two words");
  EXPECT_FALSE(eng::ParseCommandLine({}).options.hostMessage.has_value());
}

TEST(CommandLine, InputNamesAScriptFileAsWritten) {
  EXPECT_EQ(eng::ParseCommandLine({"--input", "tests/scripts/start.input"}).options.inputScript,
            "tests/scripts/start.input");
  EXPECT_EQ(eng::ParseCommandLine({"--input=a b.input"}).options.inputScript, "a b.input");
  EXPECT_TRUE(eng::ParseCommandLine({}).options.inputScript.empty());
  EXPECT_EQ(eng::ParseCommandLine({"--input", "--headless"}).error, "--input needs a value");
}

struct BadCase {
  Args args;
  const char* errorPart;
};

class BadCommandLines : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLines, AreRefusedWithAClearMessage) {
  auto r = eng::ParseCommandLine(GetParam().args);
  EXPECT_NE(r.error.find(GetParam().errorPart), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCommandLines,
                         ::testing::Values(BadCase{{"--frames"}, "--frames needs a value"},
                                           BadCase{{"--frames", "ten"}, "whole number"},
                                           BadCase{{"--frames", "-3"}, "whole number"},
                                           BadCase{{"--frames", "5x"}, "whole number"},
                                           BadCase{{"--data-dir", "--lang", "fr"}, "--data-dir needs a value"},
                                           BadCase{{"--data-dir="}, "--data-dir needs a value"},
                                           BadCase{{"--fullscreen"}, "unknown option --fullscreen"},
                                           BadCase{{"--headless=yes"}, "unknown option"}));

}  // namespace
