#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

const std::string kBad = "\xEF\xBF\xBD";  // U+FFFD

TEST(ToValidUtf8, KeepsWellFormedTextAsItIs) {
  const std::vector<std::string> cases = {
      "",
      "plain ASCII, with a NUL\0 inside"s,
      "\xEF\xBB\xBF" "byte order mark kept",
      "\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF",
      "\xe4\xb8\xa7\xe5\xb0\xb8",
  };
  for (const std::string& text : cases) EXPECT_EQ(eng::ToValidUtf8(text), text);
}

TEST(ToValidUtf8, ReplacesEachMaximalIllFormedPartOnce) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"\x80", kBad},                               // stray continuation byte
      {"a\xBF\xBF" "b", "a" + kBad + kBad + "b"},    // two of them
      {"\xC0\xAF", kBad + kBad},                    // overlong "/": C0 never starts a sequence
      {"\xE0\x80\x80", kBad + kBad + kBad},         // overlong three-byte form
      {"\xED\xA0\x80", kBad + kBad + kBad},         // surrogate
      {"\xF4\x90\x80\x80", kBad + kBad + kBad + kBad},  // above U+10FFFF
      {"\xF5\x80", kBad + kBad},                    // no such lead byte
      {"\xE4\xB8", kBad},                           // cut off at the end
      {"\xE4\xB8" "x", kBad + "x"},                 // cut off in the middle
      {"\xF0\x90\x80" "\xE4\xB8\xA7", kBad + "\xE4\xB8\xA7"},
      {"\xFF\xFE", kBad + kBad},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::ToValidUtf8(c.bytes), c.text);
}

}  // namespace
