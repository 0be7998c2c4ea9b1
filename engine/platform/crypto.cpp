#include "engine/platform/crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstddef>
#include <memory>

namespace eng {
namespace {

constexpr std::size_t kBlockSize = 16;
constexpr std::size_t kAes256KeySize = 32;
// EVP takes int lengths: large inputs go through in pieces. Both are whole
// numbers of Base64 groups (3 bytes in, 4 characters out).
constexpr std::size_t kEncodeChunk = 3 * (1u << 20);
constexpr std::size_t kDecodeChunk = 4 * (1u << 20);
constexpr std::size_t kCipherChunk = 1u << 24;

// Leaves OpenSSL's per-thread error queue empty: a stale entry would be
// reported by the next unrelated user of the library (the HTTP client's TLS).
[[noreturn]] void Fail(const std::string& message) {
  ERR_clear_error();
  throw CryptoError(message);
}

const unsigned char* Bytes(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text, std::size_t offset) {
  return reinterpret_cast<unsigned char*>(text.data()) + offset;
}

bool InAlphabet(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Only the size is named: the key itself must never reach a message.
void CheckKey(std::string_view key) {
  if (key.size() != kAes256KeySize) {
    Fail("AES-256 needs a key of 32 bytes, not " + std::to_string(key.size()));
  }
}

CipherContext StartCipher(std::string_view key, bool encrypt) {
  CheckKey(key);
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) Fail("AES-256-ECB: no cipher context could be made");
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, Bytes(key), nullptr,
                        encrypt ? 1 : 0) != 1) {
    Fail("AES-256-ECB: the cipher could not be set up");
  }
  return context;
}

// Runs `input` through the started cipher, padding included; returns false
// when the final block is refused (only a decryption with bad padding).
bool RunCipher(EVP_CIPHER_CTX* context, std::string_view input, std::string& output) {
  output.assign(input.size() + kBlockSize, '\0');
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < input.size(); offset += kCipherChunk) {
    const std::size_t length = std::min(kCipherChunk, input.size() - offset);
    int produced = 0;
    if (EVP_CipherUpdate(context, Bytes(output, written), &produced, Bytes(input) + offset,
                         static_cast<int>(length)) != 1) {
      return false;
    }
    written += static_cast<std::size_t>(produced);
  }
  int produced = 0;
  if (EVP_CipherFinal_ex(context, Bytes(output, written), &produced) != 1) return false;
  written += static_cast<std::size_t>(produced);
  output.resize(written);
  return true;
}

}  // namespace

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 ||
      length != 16) {
    Fail("MD5 is not available from the crypto library");
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text(2 * length, '0');
  for (unsigned int i = 0; i < length; ++i) {
    text[2 * i] = kHex[digest[i] >> 4];
    text[2 * i + 1] = kHex[digest[i] & 0x0f];
  }
  return text;
}

std::string Base64Encode(std::string_view bytes) {
  const std::size_t encodedSize = (bytes.size() + 2) / 3 * 4;
  // EVP_EncodeBlock ends every piece with a NUL: one spare byte for the last.
  std::string text(encodedSize + 1, '\0');
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < bytes.size(); offset += kEncodeChunk) {
    const std::size_t length = std::min(kEncodeChunk, bytes.size() - offset);
    written += static_cast<std::size_t>(
        EVP_EncodeBlock(Bytes(text, written), Bytes(bytes) + offset, static_cast<int>(length)));
  }
  text.resize(written);
  return text;
}

std::string Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) {
    Fail("Base64 text of " + std::to_string(text.size()) +
         " characters: the length is not a multiple of 4");
  }
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  // EVP_DecodeBlock itself skips blanks at either end and stops quietly at
  // some bad characters: every character is checked here first.
  const std::size_t dataEnd = text.size() - padding;
  for (std::size_t i = 0; i < dataEnd; ++i) {
    if (InAlphabet(text[i])) continue;
    if (text[i] == '=') Fail("Base64 text has padding before its end, at offset " + std::to_string(i));
    Fail("Base64 text has a character outside the standard alphabet at offset " + std::to_string(i));
  }

  std::string bytes(text.size() / 4 * 3, '\0');
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < text.size(); offset += kDecodeChunk) {
    const std::size_t length = std::min(kDecodeChunk, text.size() - offset);
    const int produced = EVP_DecodeBlock(Bytes(bytes, written), Bytes(text) + offset,
                                         static_cast<int>(length));
    if (produced < 0) Fail("Base64 text could not be decoded");
    written += static_cast<std::size_t>(produced);
  }
  // EVP_DecodeBlock decodes each "=" as a zero byte.
  bytes.resize(written - padding);
  return bytes;
}

std::string Aes256EcbEncrypt(std::string_view plain, std::string_view key) {
  CipherContext context = StartCipher(key, true);
  std::string cipher;
  if (!RunCipher(context.get(), plain, cipher)) Fail("AES-256-ECB: encryption failed");
  return cipher;
}

std::string Aes256EcbDecrypt(std::string_view cipher, std::string_view key) {
  CheckKey(key);
  if (cipher.empty() || cipher.size() % kBlockSize != 0) {
    Fail("AES-256-ECB cipher text of " + std::to_string(cipher.size()) +
         " bytes: the length is not a positive multiple of 16");
  }
  CipherContext context = StartCipher(key, false);
  std::string plain;
  if (!RunCipher(context.get(), cipher, plain)) {
    Fail("AES-256-ECB cipher text has bad padding (wrong key or damaged data)");
  }
  return plain;
}

}  // namespace eng
