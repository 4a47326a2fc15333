/*
 * Follows UBB markup from tag to layout: the parser turns square-bracket tags into angle-bracket
 * ones, ParseRichText splits the result into runs of one format, and a text field lays its text
 * out as pieces with rectangles. The first tests call the parser and ParseRichText directly. The
 * rest go through fields, which take their tags from the shared parser instance that the fixture
 * sets before a test and replaces after it.
 */
#include <memory>

#include "platform/ui/gtextfield.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/ubb_parser.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

// The game's parser: the kit's, plus a line-break tag.
class ParserWithBreaks : public UBBParser {
 public:
  ParserWithBreaks() {
    // The closing tag yields an empty string, so an opening tag with its closing one makes a
    // single break, as a lone one does.
    handlers["br"] = [](const std::string& tag, bool end, const std::string&) { return end ? std::string() : "<" + tag + ">"; };
  }
};

TEST(UBBParser, TranslatesTagsAndLeavesUnknownOnesAsText) {
  UBBParser p;
  // Besides plain tags these pin the edges: an unclosed bracket stays text, less-than and
  // ampersand become entities so that the next stage reads them as text, and the space inside the
  // size value is dropped, which keeps it one attribute value.
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"[b]bold[/b]", "<b>bold</b>"},
      {"[size=24]big[/size] [color=#FF0000]red[/color]", "<font size=24>big</font> <font color=#FF0000>red</font>"},
      {"[font=impact]x[/font]", "<font face=impact>x</font>"},
      {"[url=http://a.b]go[/url]", "<a href=http://a.b>go</a>"},
      {"[url]http://a.b[/url] next", "<a href=http://a.b>http://a.b</a> next"},  // the link is its own text
      {"[img]ui://tk00testc0[/img]", "<img src=ui://tk00testc0>"},
      {"[br]a", "[br]a"},  // no handler for br in the kit's own table
      {"a < b & [c", "a &lt; b &amp; [c"},
      {"[size=1 onload=x]t[/size]", "<font size=1onload=x>t</font>"},
  };
  for (const Case& c : cases) EXPECT_EQ(p.Parse(c.in), c.out) << c.in;
}

TEST(RichText, RunsCarryTheirFormat) {
  TextFormat base;
  base.style.size = 20;
  // A run ends where the format changes: a is plain, b bold, c bold with size 30 and green, d
  // plain again once the tags are closed.
  auto runs = ParseRichText(UBBParser().Parse("a[b]b[size=30][color=#00FF00]c[/color][/size][/b]d"), base);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_FALSE(runs[0].format.style.bold);
  EXPECT_TRUE(runs[1].format.style.bold);
  EXPECT_EQ(runs[2].format.style.size, 30);
  EXPECT_EQ(runs[2].format.color, Color(0, 1, 0, 1));
  EXPECT_TRUE(runs[2].format.colorSet);
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_FALSE(runs[3].format.style.bold);
  // Entities are decoded only after tags are recognised, so the y in angle brackets stays text.
  EXPECT_EQ(ParseRichText("x &lt;y&gt;", base)[0].text, "x <y>");
}

class MarkupField : public UiTest {
 protected:
  MarkupField() { UBBParser::SetInstance(std::make_unique<ParserWithBreaks>()); }
  // The instance is shared, so a plain parser goes back in and later tests find no break handler.
  ~MarkupField() override { UBBParser::SetInstance(std::make_unique<UBBParser>()); }
};

TEST_F(MarkupField, ABreakTagRendersTwoLinesAloneOrWithItsClosingTag) {
  for (const char* text : {"a[br]b", "a[br][/br]b"}) {
    GTextField field;
    field.SetUbbEnabled(true);
    field.SetAutoSize(AutoSizeType::Both);
    field.SetText(text);
    EXPECT_EQ(field.lineCount(), 2) << text;
    const auto& pieces = field.layout().pieces;
    ASSERT_EQ(pieces.size(), 2u) << text;
    EXPECT_GT(pieces[1].rect.y, pieces[0].rect.y + pieces[0].rect.h * 0.5f) << "b sits under a";
    EXPECT_GT(field.height(), pieces[0].rect.h * 1.5f);
  }
}

TEST_F(MarkupField, SizeTagMakesItsRunTallerAndPlainTextIgnoresTags) {
  GTextField rich;
  rich.SetUbbEnabled(true);
  rich.SetFontSize(16);
  rich.SetText("x[br][/br][size=40]Y[/size]");
  const auto& pieces = rich.layout().pieces;
  ASSERT_EQ(pieces.size(), 2u);
  // Size 40 against 16 is 2.5 times; asking for 1.8 leaves room for the font's line metrics.
  EXPECT_GT(pieces[1].rect.h, pieces[0].rect.h * 1.8f);
  GTextField plain;
  plain.SetText("a[br]b");
  EXPECT_EQ(plain.lineCount(), 1);
}

TEST_F(MarkupField, WrapsAtSpacesInItsWidth) {
  GTextField field;
  field.SetSize(120, 10);
  field.SetAutoSize(AutoSizeType::Height);
  field.SetFontSize(20);
  field.SetText("one two three four five six");
  EXPECT_GE(field.lineCount(), 2);
  for (const auto& p : field.layout().pieces) EXPECT_LE(p.rect.x + p.rect.w, 121);
  EXPECT_GT(field.height(), 40) << "auto height grows with the lines";
}

// Chinese, Japanese and Thai are written without spaces: lines break where ICU allows, between
// characters or (Thai) between dictionary words.
TEST_F(MarkupField, WrapsTextsWithoutSpacesWhereTheirScriptAllows) {
  for (const char* text : {"暂时没有可播放的视频，请稍后再试。", "現在再生できる動画がありません。しばらくしてからお試しください。",
                           "ขณะนี้ยังไม่มีวิดีโอโปรดลองใหม่อีกครั้งภายหลัง"}) {
    GTextField field;
    field.SetSize(160, 10);
    field.SetAutoSize(AutoSizeType::Height);
    field.SetFontSize(22);
    field.SetText(text);
    // At size 22 about seven full-width characters fit in 160, so the 17 characters of the Chinese
    // text need three lines.
    EXPECT_GE(field.lineCount(), 3) << text;
    for (const auto& p : field.layout().pieces) EXPECT_LE(p.rect.x + p.rect.w, 161) << text;
  }
}

TEST_F(MarkupField, ClickingALinkReportsItsAddress) {
  auto field = std::make_shared<GRichTextField>();
  field->SetUbbEnabled(true);
  field->SetSize(400, 40);
  field->SetText("see [url=https://example.org]here[/url]");
  root().AddChild(field);
  std::string clicked;
  field->onClickLink.Add([&](EventContext& c) { clicked = *static_cast<std::string*>(c.data); });
  const auto& pieces = field->layout().pieces;
  ASSERT_EQ(pieces.size(), 2u);
  // The field sits unmoved directly under the root, so its piece rectangles serve as tap points.
  // The first piece is the text before the link.
  Tap({pieces[0].rect.x + 2, pieces[0].rect.y + 5});
  EXPECT_EQ(clicked, "");
  Tap({pieces[1].rect.x + 2, pieces[1].rect.y + 5});
  EXPECT_EQ(clicked, "https://example.org");
}

}  // namespace
}  // namespace plat::ui
