/*
 * Pins down how table text is enciphered: Base64 over AES-256 in ECB mode, under a key made from
 * the pass phrase in the settings. One expected cipher text is built directly with the engine's
 * crypto calls, so a change of key, mode or encoding in KvEncryption shows up as a difference. The
 * other cases send text through AesEncrypt and back through AesDecrypt, or feed AesDecrypt input
 * that must end in an exception.
 */
#include "foundation/kv_encryption.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/crypto.h"
#include "table_cipher_settings.h"

namespace {

using namespace std::string_literals;

// The hex digits are used as text, one byte each: 32 digits make the 32 bytes an AES-256 key
// needs, where the raw digest has only 16.
std::string TableKey() { return eng::Md5Hex(settings::kTableCipherPassPhrase); }

TEST(KvEncryption, GetMd5StrIsLowercaseHexOfTheUtf8Bytes) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"Zombies at the gate: \xe4\xb8\xa7\xe5\xb0\xb8", "f44d09803e234168571f271fd9e4d5cb"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(KvEncryption::GetMd5Str(text), digest);
}

TEST(KvEncryption, KeyIsTheHexDigitsOfTheMd5OfThePassPhrase) {
  const KvEncryption encryption;
  const std::string plain = "Id,Name\r\n1,Pistol\n";
  // ECB takes no initialization vector, so equal text under an equal key gives equal cipher text
  // and the two can be compared whole.
  const std::string cipher = eng::Base64Encode(eng::Aes256EcbEncrypt(plain, TableKey()));
  EXPECT_EQ(encryption.AesDecrypt(cipher, ""), plain);
  EXPECT_EQ(encryption.AesEncrypt(plain), cipher);
}

TEST(KvEncryption, EmptyOrAbsentTextGivesNoText) {
  const KvEncryption encryption;
  EXPECT_EQ(encryption.AesDecrypt("", "any"), std::nullopt);
  EXPECT_EQ(encryption.AesDecrypt(std::nullopt, "any"), std::nullopt);
}

TEST(KvEncryption, EncipheredTablesComeBackUnchanged) {
  const KvEncryption encryption;
  const std::vector<std::string> cases = {
      "",  // enciphers to a lone padding block and comes back as an empty text, not as no text
      "x",
      "exactly16bytes!!",
      "Level,Name,Hp\n1,\xe4\xb8\xa7\xe5\xb0\xb8,100\r\n2,Runner,80\n\n",
      std::string(5000, ','),
  };
  for (const std::string& plain : cases) {
    const std::optional<std::string> back = encryption.AesDecrypt(encryption.AesEncrypt(plain), "");
    // Stops the test here if no text came back, because the next line dereferences the optional.
    ASSERT_TRUE(back.has_value()) << plain;
    EXPECT_EQ(*back, plain);
  }
}

TEST(KvEncryption, SixteenBytesOfPlainTextCarryAFullPaddingBlock) {
  const KvEncryption encryption;
  const std::string cipher = encryption.AesEncrypt("exactly16bytes!!");
  EXPECT_EQ(eng::Base64Decode(cipher).size(), 32u);
  EXPECT_EQ(encryption.AesDecrypt(cipher, ""), "exactly16bytes!!");
}

TEST(KvEncryption, SecondArgumentOfAesDecryptIsIgnored) {
  const KvEncryption encryption;
  const std::string cipher = encryption.AesEncrypt("1,2,3");
  for (const std::string& key : {""s, "wrong"s, TableKey(), KvEncryption::GetMd5Str("another pass phrase")}) {
    EXPECT_EQ(encryption.AesDecrypt(cipher, key), "1,2,3") << key;
  }
}

TEST(KvEncryption, BadCipherTextsThrowAndNothingNamesTheKey) {
  const KvEncryption encryption;
  // The 27 bytes of text are padded to 32, so the last byte changed below lies in the second
  // block, the one that holds the padding.
  std::string tampered = eng::Base64Decode(encryption.AesEncrypt("Id,Name\n1,Pistol\n2,Shotgun\n"));
  tampered.back() ^= 0x21;
  struct Case {
    const char* what;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"not Base64", "this is not Base64!"},
      {"Base64 with a line break", encryption.AesEncrypt("a") + "\n"},
      {"blank", " "},
      {"3 bytes", "Zm9v"},
      {"17 bytes", eng::Base64Encode(std::string(17, 'a'))},
      {"last block tampered", eng::Base64Encode(tampered)},
      {"another pass phrase",
       eng::Base64Encode(eng::Aes256EcbEncrypt("Id,Name\n", eng::Md5Hex("another pass phrase")))},
  };
  const std::string key = TableKey();
  eng::LogCapture log;
  for (const Case& c : cases) {
    try {
      // The right key is passed on purpose: the failure has to come from the text alone.
      encryption.AesDecrypt(c.text, key);
      ADD_FAILURE() << c.what << ": deciphered";
    } catch (const eng::CryptoError& error) {
      const std::string message = error.what();
      EXPECT_EQ(message.find(key), std::string::npos) << c.what;
      EXPECT_EQ(message.find(settings::kTableCipherPassPhrase), std::string::npos) << c.what;
      EXPECT_EQ(message.find(settings::kTableCipherIv), std::string::npos) << c.what;
    }
  }
  // A bad text is reported through the exception only; nothing is written to the log as well.
  EXPECT_TRUE(log.Entries().empty());
}

TEST(KvEncryption, BytesThatAreNotUtf8ComeBackAsReplacementCharacters) {
  const KvEncryption encryption;
  // The literal is split after \xff because a hex escape would otherwise take the b as one more
  // digit.
  EXPECT_EQ(encryption.AesDecrypt(encryption.AesEncrypt("a\xff" "b"), ""), "a\xEF\xBF\xBD" "b");
}

}  // namespace
