// The cipher of the configuration tables: each table ships as Base64 text of
// AES-256-ECB cipher text (PKCS #7 padding) under a key derived from the
// build's pass phrase. Keeps no changing state: usable from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class KvEncryption {
 public:
  // Derives the key from the pass phrase of the build settings.
  KvEncryption();

  // The MD5 digest of the UTF-8 bytes of `str` as 32 lowercase hexadecimal digits.
  static std::string GetMd5Str(std::string_view str);

  // The plain text of `str`, always with this utility's own key: `key` is
  // not used. An empty or absent `str` gives no text, without touching the
  // cipher. Bad Base64, a length that is not a whole number of blocks, or
  // padding that does not check out (wrong pass phrase, damaged asset)
  // throws eng::CryptoError; nothing is logged. Bytes that are not UTF-8
  // come back as U+FFFD.
  std::optional<std::string> AesDecrypt(std::optional<std::string_view> str, std::string_view key) const;

  // The inverse, for the tool that enciphers the tables: Base64 of the
  // cipher text of the UTF-8 bytes of `str`.
  std::string AesEncrypt(std::string_view str) const;

 private:
  std::string _Key;  // 32 bytes: the hexadecimal digits of the pass phrase's MD5
  // Kept with the key as the table format defines it, though ECB takes no IV.
  std::string _IV;
};
