/*
 * Saves and loads integer arrays as Base64 text in the preferences store. Writing builds a block
 * from a type byte and the converted elements and then encodes it; reading decodes the text,
 * checks length and type, and converts the elements back. Both directions share one static cursor
 * and scratch element, so Initialize must run before the first element and one array must be
 * finished before another is started.
 */
#include "data/PlayerPrefsX.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "platform/crypto/Base64.h"

#include <bit>
#include <cstring>

namespace Brenvik::Core {

using spire::PlayerPrefs;
using spire::Log::Error;

bool PlayerPrefsX::SetIntArray(const std::string& key, const std::vector<std::int32_t>& intArray) {
  return SetValue(key, intArray, ArrayType::Int32, 1, ConvertFromInt);
}

// Every failure in GetValue returns before anything is appended, so the caller then gets an empty
// list.
std::vector<std::int32_t> PlayerPrefsX::GetIntArray(const std::string& key) {
  std::vector<std::int32_t> list;
  GetValue(key, list, ArrayType::Int32, 1, ConvertToInt);
  return list;
}

bool PlayerPrefsX::SetValue(const std::string& key, const std::vector<std::int32_t>& array,
                            ArrayType arrayType, int vectorNumber, const ToBytes& convert) {
  // The extra byte holds the type code: the array 3, 7 needs 9 bytes.
  std::vector<std::uint8_t> bytes(4 * array.size() * static_cast<std::size_t>(vectorNumber) + 1);
  bytes[0] = static_cast<std::uint8_t>(arrayType);
  Initialize();
  // The converter moves the cursor itself, here from 1 to 5 to 9; `i` only selects the source
  // element.
  for (std::size_t i = 0; i < array.size(); ++i) convert(array, bytes, static_cast<int>(i));
  return SaveBytes(key, bytes);
}

void PlayerPrefsX::GetValue(const std::string& key, std::vector<std::int32_t>& list, ArrayType arrayType,
                            int vectorNumber, const FromBytes& convert) {
  // An absent key is normal and is not logged.
  if (!PlayerPrefs::HasKey(key)) return;
  std::optional<std::string> decoded = spire::crypto::Base64Decode(PlayerPrefs::GetString(key));
  if (!decoded) {
    Error("Corrupt preference file for {} (the stored text is not Base64)", key);
    return;
  }
  std::vector<std::uint8_t> bytes(decoded->begin(), decoded->end());
  // The length without the type byte must be a multiple of this. A lone type byte passes and gives
  // an empty array. Emptiness is tested first because size() - 1 would wrap around.
  const std::size_t elementBytes = 4 * static_cast<std::size_t>(vectorNumber);
  // An empty block fails here too: a key holding an empty text or a number is corrupt.
  if (bytes.empty() || (bytes.size() - 1) % elementBytes != 0) {
    Error("Corrupt preference file for {}", key);
    return;
  }
  if (bytes[0] != static_cast<std::uint8_t>(arrayType)) {
    Error("{} is not a Int32 array", key);
    return;
  }
  Initialize();
  std::size_t count = (bytes.size() - 1) / elementBytes;
  list.reserve(count);
  // Elements are read in order through the shared cursor, so the converter needs no index.
  for (std::size_t i = 0; i < count; ++i) convert(list, bytes);
}

void PlayerPrefsX::ConvertFromInt(const std::vector<std::int32_t>& array, std::vector<std::uint8_t>& bytes,
                                  int i) {
  ConvertInt32ToBytes(array[static_cast<std::size_t>(i)], bytes);
}

void PlayerPrefsX::ConvertToInt(std::vector<std::int32_t>& list, const std::vector<std::uint8_t>& bytes) {
  list.push_back(ConvertBytesToInt32(bytes));
}

void PlayerPrefsX::ConvertInt32ToBytes(std::int32_t i, std::vector<std::uint8_t>& bytes) {
  std::memcpy(byteBlock.data(), &i, 4);
  ConvertTo4Bytes(bytes);
}

std::int32_t PlayerPrefsX::ConvertBytesToInt32(const std::vector<std::uint8_t>& bytes) {
  ConvertFrom4Bytes(bytes);
  std::int32_t value = 0;
  std::memcpy(&value, byteBlock.data(), 4);
  return value;
}

// With both offsets 0 the bytes are copied in order 0, 1, 2, 3; with 3 and 1 they are taken as 3,
// 2, 1, 0.
void PlayerPrefsX::ConvertTo4Bytes(std::vector<std::uint8_t>& bytes) {
  auto& b = byteBlock;
  auto at = [&](int offset) -> std::uint8_t& { return bytes[static_cast<std::size_t>(idx + offset)]; };
  at(0) = b[static_cast<std::size_t>(endianDiff1)];
  at(1) = b[static_cast<std::size_t>(1 + endianDiff2)];
  at(2) = b[static_cast<std::size_t>(2 - endianDiff2)];
  at(3) = b[static_cast<std::size_t>(3 - endianDiff1)];
  idx += 4;
}

// The index pattern must mirror ConvertTo4Bytes, or stored values would not read back.
void PlayerPrefsX::ConvertFrom4Bytes(const std::vector<std::uint8_t>& bytes) {
  auto& b = byteBlock;
  auto at = [&](int offset) { return bytes[static_cast<std::size_t>(idx + offset)]; };
  b[static_cast<std::size_t>(endianDiff1)] = at(0);
  b[static_cast<std::size_t>(1 + endianDiff2)] = at(1);
  b[static_cast<std::size_t>(2 - endianDiff2)] = at(2);
  b[static_cast<std::size_t>(3 - endianDiff1)] = at(3);
  idx += 4;
}

void PlayerPrefsX::Initialize() {
  if constexpr (std::endian::native == std::endian::little) {
    endianDiff1 = 0;
    endianDiff2 = 0;
  } else {
    endianDiff1 = 3;
    endianDiff2 = 1;
  }
  // Byte 0 is the type code, so elements start at 1.
  idx = 1;
}

bool PlayerPrefsX::SaveBytes(const std::string& key, const std::vector<std::uint8_t>& bytes) {
  // The explicit length keeps zero bytes in the block from ending the text early.
  std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::string text = spire::crypto::Base64Encode(view);
  return PlayerPrefs::SetString(key, text);
}

}  // namespace Brenvik::Core
