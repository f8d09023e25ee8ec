// Random and damaged input for the decoders that read files and preferences. Fixed seeds and
// counts keep it deterministic and brief; the assertions are that nothing crashes, hangs or
// produces results that break the decoders' own rules.

#include "DataTestSupport.h"

#include "data/PlayerPrefsX.h"
#include "engine/core/Log.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Utf8.h"

#include <random>

namespace {

using Brenvik::Core::CTblConfig;
using Brenvik::Core::CTblString;
using Brenvik::Core::UtilityV2;

// Gives 0 to maxLength characters, both ends included. An empty alphabet means any byte value; a
// character repeated in the alphabet, such as the comma, is drawn more often.
std::string RandomBytes(std::mt19937& rng, std::size_t maxLength, std::string_view alphabet = {}) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::string s(length(rng), '\0');
  for (char& c : s) {
    c = alphabet.empty() ? static_cast<char>(rng() & 0xFF) : alphabet[rng() % alphabet.size()];
  }
  return s;
}

class FuzzTest : public datatest::DataTest {
 protected:
  // Standard error output is a process-wide switch, so TearDown turns it on again; otherwise the
  // tests that follow would run silently.
  void SetUp() override {
    DataTest::SetUp();
    spire::Log::SetStderr(false);  // thousands of expected error lines
  }
  void TearDown() override {
    spire::Log::SetStderr(true);
    DataTest::TearDown();
  }
};

TEST_F(FuzzTest, CsvLoaderOnRandomText) {
  std::mt19937 rng(1234);
  CTblAchievements& achievements = CTblAchievements::Instance();
  CTblConfig& config = CTblConfig::Instance();
  for (int i = 0; i < 3000; ++i) {
    // Mostly table-like text, sometimes raw bytes.
    std::string text =
        i % 4 == 0 ? RandomBytes(rng, 300) : RandomBytes(rng, 300, "ID,Parent1-2 x\r\n\n,,09+");
    // The steps of 3 and 4 overlap freely: within twelve rounds raw bytes and table-like text each
    // occur with and without the real headings.
    if (i % 3 == 0) text = "ID,ParentID,Type,Target,RewardItem,RewardAmount\n" + text;
    achievements.Load(text);
    // Whatever was accepted must be filed under its own ID and have one of the types 0 to 3, so a
    // stray number may not slip through the cast to the enum.
    for (const auto& [id, a] : achievements.Data) {
      ASSERT_EQ(id, a.ID);
      auto type = static_cast<int>(a.Type);
      ASSERT_TRUE(type >= 0 && type <= 3);
    }
    config.Load(text);
    CTblString::Instance().Load(text);
  }
}

TEST_F(FuzzTest, DecipherOnRandomAndDamagedData) {
  std::mt19937 rng(99);
  const std::string plain = "Key,Value\nA,1\nB,2\nC,three\nD,four four\nE,5\n";
  const std::string cipher = datatest::Encipher(plain);
  for (int i = 0; i < 2000; ++i) {
    std::string data;
    switch (i % 3) {
      case 0:
        data = RandomBytes(rng, 200);
        break;
      case 1:
        // The length runs from 0 up to the full size, so now and then nothing is cut. The size
        // check further down exempts those rounds.
        data = cipher.substr(0, rng() % (cipher.size() + 1));
        break;  // truncated
      default:  // flipped bits
        data = cipher;
        // The mask has a single bit set, so exactly one bit of one byte changes.
        data[rng() % data.size()] ^= static_cast<char>(1 << (rng() % 8));
        break;
    }
    UtilityV2::DecipherResult r = UtilityV2::Decipher(data);
    ASSERT_TRUE(Brenvik::Core::Utf8::IsValid(r.text));
    if (r.status == UtilityV2::DecipherStatus::Failed) {
      ASSERT_TRUE(r.text.empty());
    }
    if (r.status == UtilityV2::DecipherStatus::Truncated) {
      ASSERT_EQ(r.text.back(), '\n');  // complete rows only
    }
    bool isUtf8 = true;
    std::string text = UtilityV2::UnAesByte(data, isUtf8);
    // UnAesByte returns no status, so empty text is how it turns a cut file down, where Decipher
    // may still return the complete rows.
    if (i % 3 == 1 && data.size() < cipher.size()) {
      ASSERT_TRUE(text.empty());  // a cut file never passes as whole
    }
  }
}

TEST_F(FuzzTest, IntArrayDecoderOnRandomText) {
  std::mt19937 rng(7);
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=";
  for (int i = 0; i < 5000; ++i) {
    std::string text = i % 5 == 0 ? RandomBytes(rng, 40) : RandomBytes(rng, 40, alphabet);
    std::optional<std::string> block = spire::crypto::Base64Decode(text);
    if (block) {
      // Bytes are compared and not text: whatever decodes must survive being encoded and decoded
      // again.
      ASSERT_EQ(spire::crypto::Base64Decode(spire::crypto::Base64Encode(*block)), *block);
    }
    spire::PlayerPrefs::SetString("k", text);
    std::vector<std::int32_t> values = Brenvik::Core::PlayerPrefsX::GetIntArray("k");
    if (!values.empty()) {
      // Anything accepted is a whole Int32 block.
      ASSERT_TRUE(block);
      // The layout is one leading byte of value 1, then four bytes per number, so two numbers take
      // 9 bytes. An empty result proves nothing, as corrupt text gives the same.
      ASSERT_EQ(block->size(), 4 * values.size() + 1);
      ASSERT_EQ((*block)[0], 1);
    }
  }
}

TEST_F(FuzzTest, FormatterOnRandomFormats) {
  std::mt19937 rng(5);
  for (int i = 0; i < 5000; ++i) {
    std::string format = RandomBytes(rng, 30, "{}0123,:-#.;%'\\NFDXEGPe ab");
    std::string out = Brenvik::Core::Format(format, 12345, -0.5f, "x");
    // The limit catches runaway padding or precision: a 30-character format may give at most
    // 33,064 characters, an empty one 64.
    ASSERT_LE(out.size(), format.size() * 1100 + 64);
    // The result is dropped, as surviving the format is the test. Odd rounds pass a floating-point
    // number, even ones an integer.
    Brenvik::Core::FormatValue(i % 2 ? Brenvik::Core::FormatArg(-987.654) : Brenvik::Core::FormatArg(i),
                               RandomBytes(rng, 12, "0#.,;%'\\E+-NFDXG9 "));
  }
}

}  // namespace
