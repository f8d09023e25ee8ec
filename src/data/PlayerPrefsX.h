#pragma once
// Integer arrays in the preferences store. An array is stored as the Base64 text of a typed
// byte block: byte 0 is the array type code (1 for 32-bit integers), then each element as four
// little-endian bytes. The empty array is "AQ==", the array 3, 7 is "AQMAAAAHAAAA".

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brenvik::Core {

class PlayerPrefsX {
 public:
  enum class ArrayType : std::int32_t {
    Float = 0,
    Int32 = 1,
    Bool = 2,
    String = 3,
    Vector2 = 4,
    Vector3 = 5,
    Quaternion = 6,
    Color = 7,
  };

  // Stores `intArray` under `key`; false when the store refused the write.
  static bool SetIntArray(const std::string& key, const std::vector<std::int32_t>& intArray);
  // The array under `key`; empty when the key is absent or its text is not a valid block
  // (logged as an error).
  static std::vector<std::int32_t> GetIntArray(const std::string& key);

 private:
  using ToBytes = std::function<void(const std::vector<std::int32_t>&, std::vector<std::uint8_t>&, int)>;
  using FromBytes = std::function<void(std::vector<std::int32_t>&, const std::vector<std::uint8_t>&)>;

  static bool SetValue(const std::string& key, const std::vector<std::int32_t>& array, ArrayType arrayType,
                       int vectorNumber, const ToBytes& convert);
  static void GetValue(const std::string& key, std::vector<std::int32_t>& list, ArrayType arrayType,
                       int vectorNumber, const FromBytes& convert);
  static void ConvertFromInt(const std::vector<std::int32_t>& array, std::vector<std::uint8_t>& bytes, int i);
  static void ConvertToInt(std::vector<std::int32_t>& list, const std::vector<std::uint8_t>& bytes);
  static void ConvertInt32ToBytes(std::int32_t i, std::vector<std::uint8_t>& bytes);
  static std::int32_t ConvertBytesToInt32(const std::vector<std::uint8_t>& bytes);
  static void ConvertTo4Bytes(std::vector<std::uint8_t>& bytes);
  static void ConvertFrom4Bytes(const std::vector<std::uint8_t>& bytes);
  static void Initialize();
  static bool SaveBytes(const std::string& key, const std::vector<std::uint8_t>& bytes);

  // Conversion state: byte offsets that make the block little-endian on any host, the cursor
  // into the block, and the scratch element in host order.
  static inline int endianDiff1 = 0;
  static inline int endianDiff2 = 0;
  static inline int idx = 1;
  static inline std::array<std::uint8_t, 4> byteBlock{};
};

}  // namespace Brenvik::Core
