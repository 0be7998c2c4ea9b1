/*
 * Checks MD5, Base64 and AES-256 in ECB mode against known results, by round trips, and with input
 * that must be refused. Small helpers convert between raw bytes and hex, and another cuts out
 * single cipher blocks so that tests can build cipher texts with any padding they like. Refusals
 * are expected as a CryptoError, and the tests that capture the log also require that nothing is
 * written to it.
 */
#include "engine/platform/crypto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace {

using namespace std::string_literals;

// The 32 characters are themselves the 32 key bytes that AES-256 needs; they are not decoded from
// hex.
const std::string kKey = "0123456789abcdef0123456789abcdef";

// The loop variable is unsigned because a plain char may be negative, and shifting it would then
// index before the table. Byte 0xf3 gives 'f' from the high half and '3' from the low half.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char byte : bytes) {
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0f];
  }
  return text;
}

// Reads two digits per byte. Writing the bound as i + 1 < size keeps an empty string from wrapping
// below zero, and an odd last digit is dropped.
std::string FromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return bytes;
}

// The cipher text of one block with no padding of its own: ECB enciphers
// every block alone, so the first block of any cipher text is exactly that.
std::string BareBlock(std::string_view plainBlock, const std::string& key) {
  // The caller must pass exactly 16 bytes. They encrypt to 32, the second half being padding, and
  // keeping the first 16 leaves a block whose own last bytes will be read as padding on
  // decryption.
  return eng::Aes256EcbEncrypt(plainBlock, key).substr(0, 16);
}

TEST(Md5Hex, MatchesTheKnownDigests) {
  struct Case {
    std::string input;
    std::string digest;
  };
  // The "\0"s row needs its suffix: it makes a string of length one, where a plain literal would
  // end at the NUL and be empty.
  const std::vector<Case> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"\0"s, "93b885adfe0da089cdf634904fd59f71"},
      {"Zombies at the gate: \xe4\xb8\xa7\xe5\xb0\xb8", "f44d09803e234168571f271fd9e4d5cb"},
  };
  for (const Case& c : cases) EXPECT_EQ(eng::Md5Hex(c.input), c.digest) << Hex(c.input);
}

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  // One, two and three bytes need two, one and no padding characters. The last row reaches the two
  // symbols of the alphabet: fb ff bf splits into the six-bit values 62, 63, 62, 63, which is
  // "+/+/".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "+/+/"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(eng::Base64Encode(bytes), text);
    EXPECT_EQ(eng::Base64Decode(text), bytes) << text;
  }
}

TEST(Base64, EveryByteValueRoundTripsAtEveryPaddingLength) {
  std::string all;
  // The counter is an int because an unsigned char could never reach 256 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The lengths 256, 255 and 254 leave remainders 1, 0 and 2 when divided by 3, which covers each
  // padding length.
  for (std::size_t cut = 0; cut < 3; ++cut) {
    const std::string bytes = all.substr(cut);
    EXPECT_EQ(eng::Base64Decode(eng::Base64Encode(bytes)), bytes) << "length " << bytes.size();
  }
}

TEST(Base64, LongInputsCrossThePieceBoundariesIntact) {
  // Longer than the pieces EVP is fed (3 MiB in, 4 Mi characters out), and
  // with padding at the end so the last piece must drop it.
  std::string bytes(3 * (1u << 20) * 2 + 1, '\0');
  // The pattern repeats every 251 bytes, which does not divide the piece size, so pieces that were
  // swapped or shifted would show up in the comparison.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 % 251);
  const std::string text = eng::Base64Encode(bytes);
  // 6291457 bytes are 2097152 full groups of three and one byte over. Rounding up gives 2097153
  // groups of four characters, 8388612 in all, and the single leftover byte explains the "=="
  // checked next.
  EXPECT_EQ(text.size(), (bytes.size() + 2) / 3 * 4);
  EXPECT_EQ(text.substr(text.size() - 2), "==");
  EXPECT_EQ(eng::Base64Decode(text), bytes);
}

TEST(Base64, MalformedTextIsRefused) {
  const std::vector<std::string> cases = {
      "Zg=",          // length not a multiple of 4
      "Zm9vY",        // same
      "Zg",           // same, no padding at all
      "====",         // nothing but padding
      "Z===",         // three padding characters
      "Zg==Zg==",     // padding in the middle
      "Z=g=",         // padding before a data character
      "Zm9-",         // URL alphabet
      "Zm9_",         // URL alphabet
      "Zm 9",         // blank
      "Zm9v\n",       // line break (and bad length)
      "Zm9v\r\nZm9v", // line break inside
      "Zm\0v"s,       // NUL
      "Zm9\xc3",      // a byte outside ASCII
      " Zm9",         // leading blank, which EVP alone would skip
  };
  // Capturing starts before the loop so that the final check covers each refusal: the exception
  // must be the only report.
  eng::LogCapture log;
  for (const std::string& text : cases) {
    EXPECT_THROW(eng::Base64Decode(text), eng::CryptoError) << Hex(text);
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST(Aes256Ecb, MatchesTheNistVectorForTheFirstBlock) {
  const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172a");
  const std::string cipher = eng::Aes256EcbEncrypt(plain, key);
  // The known vector covers one block, but padding adds a second, so the size is 32 and only the
  // first half is compared.
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(Hex(cipher.substr(0, 16)), "f3eed1bdb5d2a03c064b5a7e3db181f8");
}

TEST(Aes256Ecb, RoundTripsEveryLengthAroundTheBlockSize) {
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 1000u}) {
    std::string plain(length, '\0');
    for (std::size_t i = 0; i < length; ++i) plain[i] = static_cast<char>(i * 7 + 3);
    const std::string cipher = eng::Aes256EcbEncrypt(plain, kKey);
    // Padding adds at least one byte: 15 bytes become 16, while 16 become 32 and an empty text
    // becomes 16.
    EXPECT_EQ(cipher.size(), (length / 16 + 1) * 16) << length;
    EXPECT_EQ(eng::Aes256EcbDecrypt(cipher, kKey), plain) << length;
  }
}

TEST(Aes256Ecb, WholeBlockOfPlainTextGetsAFullPaddingBlock) {
  // The text already fills a block. Without the extra padding block, decryption could not tell its
  // last bytes from padding.
  const std::string cipher = eng::Aes256EcbEncrypt("exactly16bytes!!", kKey);
  ASSERT_EQ(cipher.size(), 32u);
  // The last block is the enciphered block of sixteen 0x10 bytes.
  EXPECT_EQ(cipher.substr(16), BareBlock(std::string(16, '\x10'), kKey));
  EXPECT_EQ(eng::Aes256EcbDecrypt(cipher, kKey), "exactly16bytes!!");
}

TEST(Aes256Ecb, BadCipherTextsFailWithoutNamingTheKey) {
  const std::string good = eng::Aes256EcbEncrypt("a line of a table, and another one", kKey);
  std::string tampered = good;
  // The plain text has 34 bytes and so the cipher text 48; the changed byte, at index 45, lies in
  // the last block, where the padding is.
  tampered[tampered.size() - 3] ^= 0x5a;
  struct Case {
    const char* what;
    std::string cipher;
  };
  // The first rows break the length rule, the others the padding rule. Padding must be 1 to 16
  // bytes that each hold the count, so 0, 17 and 255 are out of range, and an ending of 1, 2 fails
  // because the 2 claims two equal bytes. Tampering and another key are noticed through the
  // padding as well; the fixed texts and keys make that outcome the same on each run.
  const std::vector<Case> cases = {
      {"empty", ""},
      {"shorter than a block", good.substr(0, 15)},
      {"one byte past a block", good.substr(0, 17)},
      {"a byte short", good.substr(0, good.size() - 1)},
      {"last block tampered", tampered},
      {"another key", eng::Aes256EcbEncrypt("a line of a table", "fedcba9876543210fedcba9876543210")},
      {"padding byte 0", BareBlock("fifteen bytes..\x00"s, kKey)},
      {"padding byte 17", BareBlock("fifteen bytes..\x11", kKey)},
      {"padding bytes disagree", BareBlock("fourteen bytes\x01\x02", kKey)},
      {"padding byte 255", BareBlock("fifteen bytes..\xff", kKey)},
  };
  eng::LogCapture log;
  for (const Case& c : cases) {
    // A try block is used instead of EXPECT_THROW because the message itself is inspected for the
    // key.
    try {
      eng::Aes256EcbDecrypt(c.cipher, kKey);
      ADD_FAILURE() << c.what << ": decrypted";
    } catch (const eng::CryptoError& error) {
      EXPECT_EQ(std::string(error.what()).find(kKey), std::string::npos) << c.what;
    }
  }
  EXPECT_TRUE(log.Entries().empty());
}

TEST(Aes256Ecb, ALonePaddingBlockDecryptsToNothing) {
  EXPECT_EQ(eng::Aes256EcbDecrypt(BareBlock(std::string(16, '\x10'), kKey), kKey), "");
  EXPECT_EQ(eng::Aes256EcbDecrypt(BareBlock("fifteen bytes..\x01", kKey), kKey), "fifteen bytes..");
}

TEST(Aes256Ecb, KeysOfAnyOtherSizeAreRefused) {
  const std::string cipher = eng::Aes256EcbEncrypt("text", kKey);
  for (std::size_t size : {0u, 16u, 24u, 31u, 33u}) {
    // Sizes up to 32 cut the good key short, and 33 appends one 'x' to it. 16 and 24 bytes are
    // valid for other AES variants but must be refused here.
    const std::string key = kKey.substr(0, std::min<std::size_t>(size, 32)) + std::string(size > 32 ? 1 : 0, 'x');
    EXPECT_THROW(eng::Aes256EcbEncrypt("text", key), eng::CryptoError) << size;
    EXPECT_THROW(eng::Aes256EcbDecrypt(cipher, key), eng::CryptoError) << size;
  }
}

}  // namespace
