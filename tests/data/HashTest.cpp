#include "data/Hash.h"

#include <gtest/gtest.h>

namespace {

using Brenvik::Core::Hash;

// Expected values computed independently over the UTF-16 code units of each text.
TEST(Hash, RSHashOverUtf16CodeUnits) {
  struct Case {
    std::string_view text;
    std::int32_t hash;
  };
  for (Case c : {Case{"", 0}, Case{"a", 97}, Case{"ab", 15167409}, Case{"MyLevels", 534405469},
                 Case{"RewardOnline", 1836658846}, Case{"中", 20013}, Case{"中文", 1048272714},
                 Case{"\xF0\x9F\x98\x80", 486607027}}) {  // U+1F600 is a surrogate pair
    EXPECT_EQ(Hash::RSHash(c.text), c.hash) << c.text;
  }
}

TEST(Hash, InvalidUtf8HashesAsTheReplacementCharacter) {
  EXPECT_EQ(Hash::RSHash("\xFF"), 65533);
  EXPECT_EQ(Hash::RSHash("\xE4\xB8"), 65533);  // a cut three-byte sequence is one replacement
}

TEST(Hash, NeverNegative) {
  std::string text;
  for (int i = 0; i < 2000; ++i) {
    text.push_back(static_cast<char>('A' + i % 58));
    ASSERT_GE(Hash::RSHash(text), 0);
  }
}

}  // namespace
