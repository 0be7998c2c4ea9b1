// Digests, Base64 and the block cipher of the enciphered assets, on OpenSSL's
// EVP interface. Byte strings travel in std::string (any byte, NUL included).
// Every failure is a CryptoError; its message never holds key material, so a
// caller may log it as it is.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace eng {

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The MD5 digest (RFC 1321) of `bytes` as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

// Standard alphabet, "=" padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: the length must be a multiple of 4, only the standard alphabet is
// allowed, and "=" may only be the last one or two characters. Whitespace and
// line breaks are refused like any other foreign character. The empty text
// decodes to no bytes.
std::string Base64Decode(std::string_view text);

// AES-256 in ECB mode with PKCS #7 padding. `key` must be exactly 32 bytes.
// ECB takes no IV. Plain text of a whole number of blocks gets a full block
// of padding, so the cipher text is always 16 to 16 + size bytes long.
std::string Aes256EcbEncrypt(std::string_view plain, std::string_view key);
// Fails on a length that is not a positive multiple of 16 and on padding
// that does not check out (wrong key, damaged cipher text).
std::string Aes256EcbDecrypt(std::string_view cipher, std::string_view key);

}  // namespace eng
