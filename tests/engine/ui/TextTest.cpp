// Text in the bundled font: measuring (also headless), wrapping of Latin and Chinese text,
// line breaks, rich-text tags, truncation and best fit, and rasterised glyphs.

#include "UITestSupport.h"

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace spire::testing {
namespace {

// Gives each test its own UIWorld at the default 1080 × 1920 with one canvas. The members live in
// the fixture because the texts point into that world and must not outlive it.
class TextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to measure
    // text without a font.
    ASSERT_NE(Font::Default(), nullptr) << "the bundled font is missing from the assets";
    canvas = ui.MakeCanvas();
  }
  Text* MakeText(const std::string& s, Vector2 size = {600, 200}, int fontSize = 40) {
    // Anchors and pivot sit at the centre with no offset, so the rectangle spans half its size to
    // either side of zero: a width of 600 runs from -300 to 300. The alignment test relies on
    // this.
    auto* t = ui.AddElement<Text>(canvas, "T", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
    t->text = s;
    t->fontSize = fontSize;
    return t;
  }
  UIWorld ui;
  GameObject* canvas = nullptr;
};

TEST_F(TextFixture, PreferredWidthGrowsWithTheText) {
  Text* t = MakeText("");
  EXPECT_EQ(t->PreferredWidth(), 0.0f);
  float last = 0;
  // Each string is a prefix of the next, so the width has to grow strictly with every step.
  for (const char* s : {"O", "OK", "OK!", "OK! Go", "OK! Go on"}) {
    t->text = s;
    float w = t->PreferredWidth();
    EXPECT_GT(w, last) << s;
    last = w;
  }
  // Unwrapped: wider than the 600-unit rectangle when the text is long.
  t->text = std::string(60, 'W');
  EXPECT_GT(t->PreferredWidth(), 600);
  // A bigger size measures wider.
  t->text = "Hello";
  float small = t->PreferredWidth();
  t->fontSize = 80;
  // The tolerance is a tenth of the small width, that is 5 percent of the doubled one.
  EXPECT_NEAR(t->PreferredWidth(), 2 * small, small * 0.1f);
}

TEST_F(TextFixture, ToastBackgroundFitsTheMessage) {
  // The toast sets its background to the message's preferred width plus 30.
  Text* msg = MakeText("", {1000, 100}, 44);
  auto* background = ui.AddElement<Image>(canvas, "Background",
                                          {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 110}});
  float previous = 0;
  for (const char* s :
       {"Ad not ready", "广告还没有准备好，请稍后再试", "Not enough coins to revive — watch an ad"}) {
    msg->text = s;
    auto* rt = background->GetComponent<RectTransform>();
    // The anchors coincide, so the size delta is the size itself. Only the width changes; the
    // height stays at 110.
    rt->SetSizeDelta({msg->PreferredWidth() + 30, rt->SizeDelta().y});
    // 30 + 44 * 5 = 250, so each message must measure more than five ems at size 44.
    EXPECT_GT(rt->Size().x, 30 + 44 * 5) << s;
    EXPECT_NE(rt->Size().x, previous);
    previous = rt->Size().x;
  }
}

TEST_F(TextFixture, ChineseTextMeasuresAndRenders) {
  Text* t = MakeText("你好世界", {1000, 100}, 40);
  // Chinese characters advance by about one em each.
  EXPECT_NEAR(t->PreferredWidth(), 4 * 40, 4 * 40 * 0.15f);
  const TextLayoutResult& layout = t->Layout();
  ASSERT_EQ(layout.glyphs.size(), 4u);
  EXPECT_EQ(layout.glyphs[0].code, U'你');
  EXPECT_EQ(layout.lineCount, 1);

  // Rasterised at the screen size: every glyph gets ink in the atlas.
  UIMesh mesh;
  t->PopulateMesh(mesh, {0.5f});
  // A glyph is drawn as two triangles of three vertices, so four glyphs make 24.
  ASSERT_EQ(mesh.VertexCount(), 4u * 6u);
  for (const UIMeshPart& part : mesh.Parts()) {
    ASSERT_NE(part.texture, nullptr);
    for (size_t i = 0; i < part.vertices.size(); i += 6) {
      // Vertices 0 and 2 are opposite corners of the glyph's quad. V falls from the first to the
      // second, which is why y0 comes from uvB and y1 from uvA; swapped, the loop below would
      // visit no texel and count no ink.
      Vector2 uvA = part.vertices[i].uv, uvB = part.vertices[i + 2].uv;
      int x0 = static_cast<int>(uvA.x * part.texture->Width()),
          x1 = static_cast<int>(uvB.x * part.texture->Width());
      int y0 = static_cast<int>(uvB.y * part.texture->Height()),
          y1 = static_cast<int>(uvA.y * part.texture->Height());
      int inked = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) inked += part.texture->GetPixel(x, y).a > 0.5f;
      EXPECT_GT(inked, 20) << "glyph " << i / 6;
    }
  }
}

TEST_F(TextFixture, WrapsAtSpacesAndBetweenChineseCharacters) {
  Text* t = MakeText("one two three four", {200, 400}, 40);
  const TextLayoutResult& latin = t->Layout();
  EXPECT_GE(latin.lineCount, 2);
  EXPECT_LE(latin.width, 200);
  // Words stay whole: the first glyph of each line starts a word.
  float lastY = 1e9f;
  std::u32string firsts;
  for (const PlacedGlyph& g : latin.glyphs) {
    // Y points up, so a drop of more than one unit means a new line; smaller differences are
    // ignored.
    if (g.pen.y < lastY - 1) firsts.push_back(g.code);
    lastY = std::min(lastY, g.pen.y);
  }
  for (char32_t c : firsts) EXPECT_TRUE(c == U'o' || c == U't' || c == U'f') << static_cast<int>(c);

  // No spaces in Chinese: a line breaks between any two characters, but "。" never starts one.
  t->text = "今天天气很好。我们去爬塔";
  // 245 units hold six characters of 40 with 5 to spare, but not a seventh.
  t->GetComponent<RectTransform>()->SetSizeDelta({40 * 6 + 5, 400});
  const TextLayoutResult& cjk = t->Layout();
  EXPECT_LE(cjk.width, 40 * 6 + 5);
  std::u32string lineStarts;
  lastY = 1e9f;
  for (const PlacedGlyph& g : cjk.glyphs) {
    if (g.pen.y < lastY - 1) lineStarts.push_back(g.code);
    lastY = std::min(lastY, g.pen.y);
  }
  // Six characters would fit on the first line, but then "。" would start the second. So "好" moves
  // down with it: "今天天气很", "好。我们去爬", "塔".
  EXPECT_EQ(lineStarts, U"今好塔");

  // Without wrapping only written line breaks count, and this text has none.
  t->horizontalOverflow = HorizontalWrapMode::Overflow;
  EXPECT_EQ(t->Layout().lineCount, 1);
}

TEST_F(TextFixture, LineBreaksAndLineSpacing) {
  Text* t = MakeText("first\nsecond\n\nfourth", {600, 800});
  const TextLayoutResult& a = t->Layout();
  // The empty line between the two adjacent breaks counts as a line too.
  EXPECT_EQ(a.lineCount, 4);
  const float single = t->PreferredHeight() / 4;
  t->lineSpacing = 2;
  // Spacing stretches the three steps between lines but not the first line, so the height is 1 + 3
  // * 2 = 7 single lines.
  EXPECT_NEAR(t->PreferredHeight(), single * (1 + 3 * 2), 1.0f);
}

TEST_F(TextFixture, AlignmentPlacesLinesInTheRectangle) {
  Text* t = MakeText("Hi", {600, 200});
  // Asks for the layout anew on each call, so it reflects the alignment set just before.
  auto firstPen = [&] { return t->Layout().glyphs.front().pen; };
  t->alignment = TextAnchor::UpperLeft;
  EXPECT_NEAR(firstPen().x, -300, 1e-3f);
  float upper = firstPen().y;
  t->alignment = TextAnchor::MiddleRight;
  EXPECT_NEAR(firstPen().x + t->PreferredWidth(), 300, 1.0f);
  EXPECT_LT(firstPen().y, upper);
  t->alignment = TextAnchor::LowerCenter;
  EXPECT_NEAR(firstPen().x + t->PreferredWidth() / 2, 0, 1.0f);
  // The rectangle reaches from -100 to 100, so the baseline of a bottom line lies in its lowest
  // quarter.
  EXPECT_LT(firstPen().y, -50);
}

TEST_F(TextFixture, RichTextTagsColourAndSize) {
  Text* t = MakeText("a<color=#FF0000>b</color><color=lime>c</color>d", {600, 200});
  t->color = Color(1, 1, 1, 0.5f);
  const auto& g = t->Layout().glyphs;
  ASSERT_EQ(g.size(), 4u);
  EXPECT_FALSE(g[0].tagged);
  EXPECT_TRUE(g[1].tagged);
  // The layout keeps the tag's own full alpha although the text's is 0.5.
  EXPECT_EQ(g[1].color, Color(1, 0, 0, 1));
  EXPECT_EQ(g[2].color, Color(0, 1, 0, 1));
  EXPECT_FALSE(g[3].tagged);
  // Drawn with the text's alpha on top of the tag's colour.
  UIMesh mesh;
  t->PopulateMesh(mesh, {1});
  EXPECT_EQ(mesh.Parts().back().vertices.back().color.a, 0.5f);

  t->text = "x<size=80>Y</size>z";
  const auto& sized = t->Layout().glyphs;
  ASSERT_EQ(sized.size(), 3u);
  EXPECT_EQ(sized[0].size, 40);
  // The size in a tag is absolute: it replaces the text's 40 and does not scale it.
  EXPECT_EQ(sized[1].size, 80);

  // Unknown or broken tags are shown as written; tags are plain text without rich text.
  t->text = "<foo>1<color=nope>2";
  EXPECT_EQ(t->Layout().glyphs.size(), std::u32string(U"<foo>1<color=nope>2").size());
  t->text = "<b>3</b>";
  t->supportRichText = false;
  // Three characters for the opening tag, one digit and four for the closing tag.
  EXPECT_EQ(t->Layout().glyphs.size(), 8u);
}

TEST_F(TextFixture, TruncationAndBestFit) {
  Text* t = MakeText("one\ntwo\nthree", {600, 60}, 40);
  t->verticalOverflow = VerticalWrapMode::Truncate;
  // A height of 60 has room for one line at size 40 but not for two.
  EXPECT_EQ(t->Layout().lineCount, 1);
  t->verticalOverflow = VerticalWrapMode::Overflow;
  EXPECT_EQ(t->Layout().lineCount, 3);

  t->verticalOverflow = VerticalWrapMode::Truncate;
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 8;
  t->resizeTextMaxSize = 40;
  // Truncation is on again, so three lines can only come from a smaller font, not from lines
  // spilling out of the rectangle.
  const TextLayoutResult& fit = t->Layout();
  EXPECT_EQ(fit.lineCount, 3);
  EXPECT_LT(fit.fontSize, 40);
  EXPECT_LE(fit.height, 60.5f);
}

TEST(TextDecoding, MalformedUtf8BecomesReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xE4\xBD\xA0"), U"a你");
  // The first byte announces three bytes but only two follow the pattern before the end, so each
  // of the two becomes a replacement of its own.
  EXPECT_EQ(DecodeUtf8("\xE4\xBD"), U"\uFFFD\uFFFD");
  // 0xFF never occurs in UTF-8. Decoding resumes at the very next byte, so the "z" survives.
  EXPECT_EQ(DecodeUtf8("\xFFz"), U"\uFFFDz");
}

}  // namespace
}  // namespace spire::testing
