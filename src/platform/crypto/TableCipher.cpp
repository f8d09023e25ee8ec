/*
 * Fits key and vector texts to the lengths AES needs, so that enciphering and deciphering derive
 * the same bytes from the same texts.
 */
#include "platform/crypto/TableCipher.h"

#include "platform/crypto/Aes.h"
#include "platform/crypto/AesSettings.h"

namespace spire::crypto {
namespace {

std::string PadWithSpaces(std::string_view text, std::size_t size) {
  // substr cuts a long text and resize fills a short one: at size 16, 20 characters lose their
  // last four and 10 gain six spaces.
  std::string out(text.substr(0, size));
  out.resize(size, ' ');
  return out;
}

}  // namespace

std::string_view BuildAesKeyText() { return kBuildAesKeyText; }
std::string_view BuildAesVectorText() { return kBuildAesVectorText; }

std::string TableKeyBytes(std::string_view keyText) { return PadWithSpaces(keyText, kAesKeyBytes); }
std::string TableVectorBytes(std::string_view vectorText) {
  return PadWithSpaces(vectorText, kAesBlockBytes);
}

std::optional<std::string> EncipherTable(std::string_view plain, std::string_view keyText,
                                         std::string_view vectorText) {
  return AesCbcEncrypt(plain, TableKeyBytes(keyText), TableVectorBytes(vectorText));
}

std::optional<std::string> DecipherTable(std::string_view data, std::string_view keyText,
                                         std::string_view vectorText) {
  return AesCbcDecrypt(data, TableKeyBytes(keyText), TableVectorBytes(vectorText));
}

}  // namespace spire::crypto
