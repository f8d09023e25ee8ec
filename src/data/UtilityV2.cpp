#include "data/UtilityV2.h"

#include "data/CTblConfig.h"
#include "platform/Application.h"
#include "platform/crypto/Aes.h"
#include "platform/crypto/TableCipher.h"
#include "platform/crypto/Utf8.h"

namespace Brenvik::Core {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strips a byte-order mark and decodes; fills the result.
void Decode(std::string_view plain, UtilityV2::DecipherResult& result) {
  result.isUTF8File = plain.substr(0, kByteOrderMark.size()) == kByteOrderMark;
  if (result.isUTF8File) plain.remove_prefix(kByteOrderMark.size());
  result.text = Utf8::Sanitize(plain);
}

bool LooksLikeText(std::string_view text) {
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return Utf8::IsValid(text);
}

}  // namespace

UtilityV2::DecipherResult UtilityV2::Decipher(std::string_view data) {
  DecipherResult result;
  const std::string key = spire::crypto::TableKeyBytes(AES_KEY);
  const std::string iv = spire::crypto::TableVectorBytes(AES_VECTOR);

  if (std::optional<std::string> plain = spire::crypto::AesCbcDecrypt(data, key, iv)) {
    if (plain->size() < 3) return result;
    Decode(*plain, result);
    result.status = DecipherStatus::Ok;
    return result;
  }

  // A wrong key deciphers to noise; a file cut short still deciphers to the text it had up to
  // the cut, in every whole block. Keep that text only when it reads as text throughout, and
  // only up to its last complete row, so no half row is ever taken for data.
  std::optional<std::string> blocks = spire::crypto::AesCbcDecryptBlocks(data, key, iv);
  if (!blocks) return result;
  std::string_view text = *blocks;
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::size_t lastLineFeed = text.rfind('\n');
  if (lastLineFeed == std::string_view::npos) return result;
  std::string_view complete = text.substr(0, lastLineFeed + 1);
  // Sixteen bytes of noise pass these tests about once in ten million tries.
  if (complete.size() < spire::crypto::kAesBlockBytes || !LooksLikeText(complete)) return result;
  Decode(std::string_view(blocks->data(),
                          static_cast<std::size_t>(complete.data() - blocks->data()) + complete.size()),
         result);
  result.status = DecipherStatus::Truncated;
  return result;
}

std::string UtilityV2::UnAesByte(std::string_view data, bool& isUTF8File) {
  DecipherResult result = Decipher(data);
  if (result.status != DecipherStatus::Ok) {
    isUTF8File = false;
    return {};
  }
  isUTF8File = result.isUTF8File;
  return std::move(result.text);
}

std::string UtilityV2::GetKeyByPlatform(std::string_view key) {
  std::string out(key);
  switch (spire::Application::Platform()) {
    case spire::RuntimePlatform::IOS:
      out += "_iOS";
      break;
    case spire::RuntimePlatform::Android:
      out += "_Android";
      break;
    default:
      break;
  }
  return out;
}

void UtilityV2::MoreGames() {
  spire::Application::OpenURL(CTblConfig::Instance().GetValue(GetKeyByPlatform("MoreGamesUrl")));
}

std::string UtilityV2::GetLocalDirectory() { return spire::Application::PersistentDataPath(); }

}  // namespace Brenvik::Core
