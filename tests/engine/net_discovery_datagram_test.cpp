/*
 * Checks the discovery encoder and decoder both against each other and against bytes written out
 * by hand. Encode goes through the real encoder and fails the running test if a text is refused,
 * while Header builds the same 18-byte header without it, so a layout mistake shared by both
 * directions still shows. Refusals are checked for side effects as well: a refused text leaves the
 * caller's buffer alone, and a malformed datagram leaves the message text alone.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/discovery_datagram.h"

namespace {

using eng::net::DatagramFault;
using eng::net::DiscoveryIdentity;
using eng::net::DiscoveryMessage;
using Bytes = std::vector<std::uint8_t>;

// Header spells out these values as bytes, so the two must change together. In little-endian order
// 0x01020304 becomes 4, 3, 2, 1, and -2 becomes FE FF FF FF.
const DiscoveryIdentity kIdentity{0x01020304, 7, -2};

Bytes Encode(const std::string& text, DiscoveryIdentity identity = kIdentity) {
  Bytes out;
  std::string error;
  EXPECT_TRUE(eng::net::EncodeDiscoveryDatagram(identity, text, out, error)) << error;
  return out;
}

// The header of a datagram that claims `units` text units, followed by `text` bytes as given.
Bytes Header(std::uint16_t units, Bytes text = {}) {
  // The count is written as claimed and not checked against the text, which lets a test make the
  // two disagree. It goes low byte first: 503 is 0x01F7, so F7 and then 01.
  Bytes b = {'D', 'S', 'K', 'F', 4, 3, 2, 1, 7, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF,
             static_cast<std::uint8_t>(units & 0xFF), static_cast<std::uint8_t>(units >> 8)};
  b.insert(b.end(), text.begin(), text.end());
  return b;
}

// The pair for U+1F600 comes from 0x1F600 - 0x10000 = 0xF600: the upper ten bits, 0x3D, give
// 0xD83D and the lower ten, 0x200, give 0xDE00. Each unit is then stored low byte first.
TEST(DiscoveryDatagram, IsLaidOutLittleEndianWithTheTextInUtf16) {
  // "Né" is two units: N (0x004E) and é (0x00E9).
  EXPECT_EQ(Encode("N\xC3\xA9"), Header(2, {0x4E, 0x00, 0xE9, 0x00}));
  // U+1F600 takes a surrogate pair, high unit first.
  EXPECT_EQ(Encode("\xF0\x9F\x98\x80"), Header(2, {0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(DiscoveryDatagram, TextsComeBackAsSentWithTheIdentity) {
  const std::string longest(eng::net::kMaxDiscoveryTextUnits, 'x');
  // The explicit length 3 keeps the zero byte inside the string, which would otherwise end at "a".
  // EF BF BF is U+FFFF, the last code point that fits one unit.
  for (const std::string& text : {std::string("Net2004;Room1;1;4;"), std::string(), std::string("\xE6\x88\xBF\xE9\x97\xB4;"),
                                  std::string("a\0b", 3), std::string("\xF0\x9F\x98\x80\xEF\xBF\xBF"), longest}) {
    const Bytes bytes = Encode(text, {-1, 0, 2147483647});
    // The longest text meets the limit exactly: 18 + 2 * 503 = 1,024 bytes.
    EXPECT_LE(bytes.size(), eng::net::kMaxDiscoveryDatagramBytes);
    DiscoveryMessage message;
    ASSERT_EQ(eng::net::DecodeDiscoveryDatagram(bytes, message), DatagramFault::None) << text;
    EXPECT_EQ(message.text, text);
    EXPECT_EQ(message.identity, (DiscoveryIdentity{-1, 0, 2147483647}));
  }
}

TEST(DiscoveryDatagram, TheEncoderRefusesBadUtf8AndTextsThatDoNotFit) {
  const std::string tooLong(eng::net::kMaxDiscoveryTextUnits + 1, 'x');
  // 252 characters outside the basic plane need 504 units.
  std::string pairsTooLong;
  for (int i = 0; i < 252; ++i) pairsTooLong += "\xF0\x9F\x98\x80";
  struct Case {
    std::string text;
    const char* errorPart;
  };
  // In order: a sequence cut short, an overlong form, an encoded surrogate (U+D800), a code point
  // past U+10FFFF, and a stray continuation byte whose reported offset counts from 0.
  for (const Case& c : {Case{"\xC3", "not valid UTF-8"}, Case{"\xC0\xAF", "not valid UTF-8"},
                        Case{"\xED\xA0\x80", "not valid UTF-8"}, Case{"\xF4\x90\x80\x80", "not valid UTF-8"},
                        Case{"ok\x80", "at byte 2"}, Case{"\xE2\x82", "not valid UTF-8"}, Case{tooLong, "504 UTF-16 units"},
                        Case{pairsTooLong, "504 UTF-16 units"}}) {
    Bytes out = {1, 2, 3};
    std::string error;
    EXPECT_FALSE(eng::net::EncodeDiscoveryDatagram(kIdentity, c.text, out, error));
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    EXPECT_EQ(out, (Bytes{1, 2, 3})) << "a refused text leaves the output alone";
  }
}

TEST(DiscoveryDatagram, TheDecoderDropsEveryMalformedDatagram) {
  Bytes badMagic = Encode("room");
  badMagic[3] = 'X';
  Bytes cut = Header(0);
  cut.pop_back();
  // 1,006 text bytes fill the 1,024 exactly, and the byte pushed next makes 1,025. That byte also
  // breaks the count, so Long has to be decided before BadLength.
  Bytes tooLong = Header(503, Bytes(1006, 'a'));
  tooLong.push_back(0);
  struct Case {
    const char* name;
    Bytes bytes;
    DatagramFault fault;
  };
  // The surrogate cases have counts that match their bytes, so only the text is at fault. 00 D8
  // and 00 DB are the high surrogates 0xD800 and 0xDB00, and 00 DC is the low surrogate 0xDC00.
  const Case cases[] = {
      {"empty", {}, DatagramFault::Short},
      {"a header cut short", cut, DatagramFault::Short},
      {"past 1,024 bytes", tooLong, DatagramFault::Long},
      {"not ours", badMagic, DatagramFault::BadHeader},
      {"a count past the end", Header(3, {'a', 0, 'b', 0}), DatagramFault::BadLength},
      {"bytes after the text", Header(1, {'a', 0, 'b', 0}), DatagramFault::BadLength},
      {"odd-sized", Header(1, {'a', 0, 'b'}), DatagramFault::BadLength},
      {"a count of 65535", Header(65535, {'a', 0}), DatagramFault::BadLength},
      {"a high surrogate at the end", Header(2, {'a', 0, 0x00, 0xD8}), DatagramFault::BadText},
      {"a high surrogate before a letter", Header(2, {0x00, 0xD8, 'a', 0}), DatagramFault::BadText},
      {"two high surrogates", Header(2, {0x00, 0xD8, 0x00, 0xDB}), DatagramFault::BadText},
      {"a low surrogate alone", Header(1, {0x00, 0xDC}), DatagramFault::BadText},
  };
  for (const Case& c : cases) {
    DiscoveryMessage message{{9, 9, 9}, "before"};
    EXPECT_EQ(eng::net::DatagramFaultName(eng::net::DecodeDiscoveryDatagram(c.bytes, message)),
              eng::net::DatagramFaultName(c.fault))
        << c.name;
    EXPECT_EQ(message.text, "before") << c.name;
  }
}

}  // namespace
