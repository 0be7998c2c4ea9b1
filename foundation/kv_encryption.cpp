/*
 * Chains the engine's crypto calls in mirrored order: encrypting applies AES and then Base64,
 * decrypting undoes Base64 and then AES before repairing the UTF-8. Both directions must use the
 * same `_Key`, which is set once in the constructor.
 */
#include "foundation/kv_encryption.h"

#include "engine/core/utf8.h"
#include "engine/platform/crypto.h"
#include "table_cipher_settings.h"

KvEncryption::KvEncryption()
    : _Key(GetMd5Str(settings::kTableCipherPassPhrase)), _IV(settings::kTableCipherIv) {}

std::string KvEncryption::GetMd5Str(std::string_view str) { return eng::Md5Hex(str); }

std::optional<std::string> KvEncryption::AesDecrypt(std::optional<std::string_view> str,
                                                    std::string_view /*key*/) const {
  if (!str || str->empty()) return std::nullopt;
  return eng::ToValidUtf8(eng::Aes256EcbDecrypt(eng::Base64Decode(*str), _Key));
}

std::string KvEncryption::AesEncrypt(std::string_view str) const {
  return eng::Base64Encode(eng::Aes256EcbEncrypt(str, _Key));
}
