// The renderer of text against the installed fonts, on a software renderer (no window).
#include "platform/render/text/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/render/text/font_locator.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

// Code points of a UTF-8 text, decoded by SDL rather than by the code under test.
std::vector<char32_t> CodePoints(const std::string& utf8) {
  // The count takes in the terminating NUL, so the UTF-32 output ends in four zero bytes, which is
  // what stops the loop below. Naming the little-endian form fixes the byte order on every host. A
  // failed conversion gives null and so an empty result.
  char* wide = SDL_iconv_string("UTF-32LE", "UTF-8", utf8.c_str(), utf8.size() + 1);
  std::vector<char32_t> out;
  for (const char* p = wide; p && (p[0] || p[1] || p[2] || p[3]); p += 4) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    // The bytes are read as unsigned because a plain char may be signed, and a byte of 0x80 or
    // more would then smear its sign over the higher bits. U+5173, for instance, arrives as 73 51
    // 00 00 and becomes 0x73 | 0x5100.
    out.push_back(b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<char32_t>(b[3]) << 24));
  }
  SDL_free(wide);
  return out;
}

// Builds a fresh surface, software renderer and TextRenderer for each test, so the cache counts
// and budgets one test checks do not depend on which tests ran before it.
class TextRendererTest : public ::testing::Test {
 protected:
  static constexpr int kTargetWidth = 800, kTargetHeight = 200;

  // A failed ASSERT leaves this method at once, yet gtest still runs TearDown. The raw pointers
  // therefore start as null and are tested before they are freed.
  void SetUp() override {
    ASSERT_EQ(SDL_Init(0), 0);
    ASSERT_EQ(TTF_Init(), 0);  // for opening fonts independently of the renderer under test
    target_ = SDL_CreateRGBSurfaceWithFormat(0, kTargetWidth, kTargetHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target_, nullptr);
    // The renderer draws straight into target_ without owning it, so the surface has to outlive
    // the renderer.
    renderer_ = SDL_CreateSoftwareRenderer(target_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    text_ = std::make_unique<TextRenderer>(renderer_);
  }

  void TearDown() override {
    // The order matters: the text renderer's cached textures belong to renderer_, so they go
    // before it; the fonts close before TTF_Quit, and the surface goes after the renderer that
    // draws into it.
    text_.reset();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (target_) SDL_FreeSurface(target_);
    TTF_Quit();
    SDL_Quit();
  }

  // Draws the image tinted white on black at the top left and counts lit pixels.
  int LitPixels(const TextImage& image) {
    // SDL_RenderClear fills with the current draw colour, so black is set first; otherwise pixels
    // left by an earlier drawing would be counted too. The image must have a texture, since it is
    // used here without a check.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect at{0, 0, image.width, image.height};
    SDL_RenderCopy(renderer_, image.texture->sdl(), nullptr, &at);
    // The buffer covers the whole target, 800 * 200 = 160000 pixels, and the row pitch passed
    // below is in bytes: 800 * 4 = 3200.
    std::vector<Uint32> pixels(kTargetWidth * kTargetHeight);
    EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kTargetWidth * 4), 0);
    int lit = 0;
    // In ARGB8888 red sits in bits 16 to 23. White text on black lights all three channels alike,
    // so one is enough, and the faint pixels of smoothed edges count as well.
    for (Uint32 p : pixels) lit += ((p >> 16) & 0xFF) > 0;
    return lit;
  }

  // Opens a font once per file and face; the index is part of the key because one collection file
  // can hold several faces. The size of 16 has no bearing on which glyphs a font provides. A
  // failed open is remembered as null and not tried again, so callers check the result.
  TTF_Font* OpenFont(const std::string& file, long index) {
    auto key = std::make_pair(file, index);
    if (!fonts_.count(key)) fonts_[key] = TTF_OpenFontIndex(file.c_str(), 16, index);
    return fonts_[key];
  }

  // Every code point of every run has a glyph in the font chosen for that run, and the runs
  // together hold the whole text.
  void ExpectNoMissingGlyphs(const TextStyle& style, const std::string& utf8) {
    std::string joined;
    for (const TextRun& run : text_->SplitRuns(style, utf8)) {
      joined += run.text;
      TTF_Font* font = OpenFont(run.fontFile, run.faceIndex);
      // In a helper, a failed ASSERT returns from the helper alone: the remaining runs of this
      // sample are skipped, but the calling test goes on with its next one.
      ASSERT_NE(font, nullptr) << run.fontFile;
      for (char32_t c : CodePoints(run.text))
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, c))
            << utf8 << ": U+" << std::hex << static_cast<unsigned>(c) << " not in " << run.family;
    }
    // Comparing the joined text catches runs that drop, repeat or reorder characters, which the
    // glyph checks alone would let through. It also means SplitRuns returns runs in the order of
    // the text, not in the order they stand on the line.
    EXPECT_EQ(joined, utf8);
  }

  // Released by hand in TearDown; null means that SetUp did not get far enough to create them.
  SDL_Surface* target_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<TextRenderer> text_;
  std::map<std::pair<std::string, long>, TTF_Font*> fonts_;
};

TEST_F(TextRendererTest, DrawsALatinLineThatShows) {
  const TextStyle style{.size = 32};
  const TextImage& image = text_->Line(style, "You Win!");
  ASSERT_NE(image.texture, nullptr);
  EXPECT_GT(image.width, 60);
  EXPECT_GE(image.height, 32);
  // The baseline is counted downwards from the top of the image: below the middle, but above the
  // bottom edge so that descenders have room.
  EXPECT_GT(image.baseline, image.height / 2);
  EXPECT_LT(image.baseline, image.height);
  // Layout code may measure a text without drawing it, so the measured width and the drawn width
  // have to agree exactly.
  EXPECT_EQ(image.width, text_->Measure(style, "You Win!"));
  EXPECT_GT(LitPixels(image), 200);
}

TEST_F(TextRendererTest, BaselineHoldsWhenAccentsRiseAboveTheFont) {
  // Bebas Neue's box is too low for accents on capitals, so SDL_ttf grows those images
  // upwards; the baseline has to move down with them.
  auto lowestLitRow = [&](const TextImage& image) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_Rect at{0, 0, image.width, image.height};
    SDL_RenderCopy(renderer_, image.texture->sdl(), nullptr, &at);
    std::vector<Uint32> pixels(kTargetWidth * kTargetHeight);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kTargetWidth * 4);
    // Stays at -1 when no pixel is bright enough. Rows are scanned from the top down, so the last
    // match is the lowest one, and the threshold of 128 leaves out the faint fringe of smoothed
    // edges.
    int lowest = -1;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (((pixels[y * kTargetWidth + x] >> 16) & 0xFF) > 128) lowest = y;
    return lowest;
  };
  const TextStyle style{.font = "impact", .size = 48};
  const TextImage plain = text_->Line(style, "AE");
  const TextImage accented = text_->Line(style, "ÅÉ");
  ASSERT_NE(plain.texture, nullptr);
  ASSERT_NE(accented.texture, nullptr);
  // Shows that the accents really made the image taller; without that, the baseline check below
  // would pass without testing anything.
  EXPECT_GT(accented.height, plain.height);
  // Both texts stand on the baseline, so its distance to the lowest lit row should be the same in
  // each. If the plain image had its baseline at 40 and its lowest row at 39, an accented one
  // grown by 6 should give 46 and 45. One row is allowed for rounding.
  EXPECT_NEAR(accented.baseline - lowestLitRow(accented), plain.baseline - lowestLitRow(plain), 1);
}

TEST_F(TextRendererTest, EveryInterfaceLanguageDrawsWithoutMissingGlyphs) {
  // The language list's native names, with a settings-like phrase in the language.
  const char* samples[] = {
      "English: Settings, Level 12",  "简体中文：请评价我们的游戏", "繁體中文：感謝您的評價",
      "Português: Configurações",     "русский язык: Настройки",    "日本語：設定をリセットしますか？",
      "Español: ¡Ganaste!",           "한국어: 설정을 저장할까요?",  "Indonesia: Pengaturan",
      "Deutsche: Größe ändern",       "Melayu: Tetapan",            "ไทย: การตั้งค่าที่นี่",
      "Tiếng việt: Cài đặt",          "العربية: الإعدادات",         "Italiano: Impostazioni",
      "Le français : Paramètres",     "Türk dili: Ayarları değiştir", "Українська: Налаштування їжі",
      "Polski: Ustawienia źródła",    "Nederlands: Instellingen",
  };
  // Each sample goes through three logical fonts, so scripts that a chosen font lacks have to be
  // found through the fallbacks, whichever font the text starts from.
  for (const char* font : {"default", "impact", "th"}) {
    for (const char* sample : samples) {
      SCOPED_TRACE(std::string(font) + ": " + sample);
      ExpectNoMissingGlyphs(TextStyle{.font = font}, sample);
    }
  }
}

TEST_F(TextRendererTest, MixedScriptsUseOneFontPerScriptWithTheirShaping) {
  const std::string mixed = "Level 关卡 ไทย العربية";
  ExpectNoMissingGlyphs(TextStyle{}, mixed);
  const std::vector<TextRun> runs = text_->SplitRuns(TextStyle{}, mixed);
  std::set<std::pair<std::string, long>> faces;
  // The set folds runs that share a face into one entry, so the check below counts distinct faces
  // and not runs. A face is a file together with its index.
  for (const TextRun& run : runs) faces.insert({run.fontFile, run.faceIndex});
  EXPECT_GE(faces.size(), 4u);

  // Returns a copy of the first run holding the part. When none does, it records a failure and
  // returns an empty run, so the checks that follow still execute and report.
  auto runWith = [&](const std::string& part) {
    for (const TextRun& run : runs)
      if (run.text.find(part) != std::string::npos) return run;
    ADD_FAILURE() << "no run holds " << part;
    return TextRun{};
  };
  EXPECT_EQ(runWith("关卡").family, "Noto Sans CJK SC");
  const TextRun thai = runWith("ไทย"), arabic = runWith("العربية");
  EXPECT_EQ(thai.script, "Thai");
  EXPECT_FALSE(thai.rightToLeft);
  EXPECT_EQ(arabic.script, "Arab");
  EXPECT_TRUE(arabic.rightToLeft);
  EXPECT_GT(LitPixels(text_->Line(TextStyle{}, mixed)), 300);
}

// Unlike SplitRuns, DrawsAll leaves the fallbacks out: the default style reports false for Chinese
// even though the mixed-script test draws it through another font.
TEST_F(TextRendererTest, DrawsAllTellsWhetherAFontAloneDrawsATextBesidesItsSpaces) {
  TextStyle headline;
  headline.font = "impact";
  EXPECT_TRUE(text_->DrawsAll(headline, "LEVEL 12 +3"));
  EXPECT_FALSE(text_->DrawsAll(headline, "Bạn thua rồi!")) << "the headline font has no marked Vietnamese vowels";
  EXPECT_TRUE(text_->DrawsAll(TextStyle{}, "Bạn thua rồi!"));
  EXPECT_FALSE(text_->DrawsAll(TextStyle{}, "关卡"));
}

TEST_F(TextRendererTest, RightToLeftParagraphsPutTheirFirstWordRightmost) {
  // Gives the left edge of the run holding the part, or -1 after recording a failure.
  auto xOf = [](const std::vector<TextRun>& runs, const std::string& part) {
    for (const TextRun& run : runs)
      if (run.text.find(part) != std::string::npos) return run.x;
    ADD_FAILURE() << "no run holds " << part;
    return -1;
  };
  // No direction is passed in: the first strongly directional letter decides it. Here that is
  // Arabic, so the line reads from the right and ABC lands on the left; the second text starts
  // with a Latin letter and runs the other way.
  const auto rtl = text_->SplitRuns(TextStyle{}, "العربية ABC");
  EXPECT_GT(xOf(rtl, "العربية"), xOf(rtl, "ABC"));
  const auto ltr = text_->SplitRuns(TextStyle{}, "ABC العربية");
  EXPECT_LT(xOf(ltr, "ABC"), xOf(ltr, "العربية"));
  int right = 0;
  // The first run in the text is not the rightmost in every paragraph, so the right edge is the
  // maximum over all runs. With runs at 0 and 45, 40 and 50 wide, it would be 95, and Measure must
  // say the same.
  for (const TextRun& run : rtl) right = std::max(right, run.x + run.width);
  EXPECT_EQ(right, text_->Measure(TextStyle{}, "العربية ABC"));
}

TEST_F(TextRendererTest, LogicalFontsMapToTheirFamilies) {
  EXPECT_EQ(text_->SplitRuns(TextStyle{}, "Level").front().family, "Noto Sans");
  EXPECT_EQ(text_->SplitRuns(TextStyle{.font = "impact"}, "LEVEL").front().family, "Bebas Neue");
  EXPECT_EQ(text_->SplitRuns(TextStyle{.font = "th"}, "ไทย").front().family, "Noto Sans Thai");
  // A real bold face, not an emboldened regular one.
  EXPECT_NE(text_->SplitRuns(TextStyle{.bold = true}, "Level").front().fontFile.find("Bold"), std::string::npos);
  // The headline font lacks "Ế": the Latin text goes whole to the fallback, not just the letter.
  const auto runs = text_->SplitRuns(TextStyle{.font = "impact"}, "TIẾNG VIỆT 关卡");
  // Fatal, because the lines below index into the runs.
  ASSERT_EQ(runs.size(), 2u);
  // The space before the Chinese part stays with the Latin run and does not form a run of its own.
  EXPECT_EQ(runs[0].text, "TIẾNG VIỆT ");
  EXPECT_EQ(runs[0].family, "Noto Sans");
}

TEST_F(TextRendererTest, UnknownFontsFallBackToTheDefaultWithOneWarning) {
  testkit::LogRecorder log;
  const auto expected = text_->SplitRuns(TextStyle{}, "Hello");
  for (int i = 0; i < 3; ++i) {
    // Sizes 20, 21 and 22 make three different styles, so the single warning expected below has to
    // be tied to the font name and not to the style.
    const auto runs = text_->SplitRuns(TextStyle{.font = "nonexistent", .size = 20 + i}, "Hello");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].fontFile, expected[0].fontFile);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "nonexistent"), 1);
  EXPECT_NE(text_->Line(TextStyle{.font = "nonexistent"}, "Hello").texture, nullptr);
}

TEST_F(TextRendererTest, RegisteredFontsResolveByFamilyOrFile) {
  testkit::LogRecorder log;
  // RegisterFont takes either a family name, as here, or the path of a font file, as further down.
  EXPECT_TRUE(text_->RegisterFont("title", "Noto Sans Hebrew"));
  EXPECT_EQ(text_->SplitRuns(TextStyle{.font = "title"}, "שלום").front().family, "Noto Sans Hebrew");

  auto file = text::LocateFontFamily("Noto Sans Thai", false, false);
  // Fatal, because the path is read through this result on the next lines.
  ASSERT_TRUE(file);
  EXPECT_TRUE(text_->RegisterFont("packaged", file->path));
  EXPECT_EQ(text_->SplitRuns(TextStyle{.font = "packaged"}, "ไทย").front().fontFile, file->path);

  EXPECT_FALSE(text_->RegisterFont("broken", "No Such Family 123"));
  EXPECT_FALSE(text_->RegisterFont("gone", "/no/such/font.ttf"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "No Such Family 123"), 1);
  // A name whose registration failed can still be used in a style and draws with the default
  // family, just like a name that was never registered.
  EXPECT_EQ(text_->SplitRuns(TextStyle{.font = "broken"}, "Hello").front().family, "Noto Sans");
  EXPECT_EQ(text_->SplitRuns(TextStyle{.font = "gone"}, "Hello").front().family, "Noto Sans");
  EXPECT_EQ(log.Count(LogLevel::Warning, "No Such Family 123"), 1);  // not again on use

  // A failed registration leaves a working font as it was.
  EXPECT_FALSE(text_->RegisterFont("default", "No Such Family 456"));
  EXPECT_FALSE(text_->RegisterFont("title", "No Such Family 456"));
  EXPECT_EQ(text_->SplitRuns(TextStyle{}, "Hello").front().family, "Noto Sans");
  EXPECT_EQ(text_->SplitRuns(TextStyle{.font = "title"}, "שלום").front().family, "Noto Sans Hebrew");
}

TEST_F(TextRendererTest, CachesImagesPerStyleTextAndLayout) {
  const TextStyle style{.size = 20};
  // Holding the texture keeps it alive to the end of the test, so a newly made one cannot turn up
  // at the same address and pass for it in the comparisons below.
  const TexturePtr first = text_->Line(style, "Level 3").texture;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(text_->Line(style, "Level 3").texture, first);
  EXPECT_NE(text_->Line(style, "Level 4").texture, first);
  EXPECT_NE(text_->Line(TextStyle{.size = 21}, "Level 3").texture, first);
  EXPECT_NE(text_->Line(TextStyle{.size = 20, .bold = true}, "Level 3").texture, first);
  // A width of 0 means no wrapping. Even so, a block is cached apart from a line of the same text,
  // and alignment and width are part of its key although this short text may look alike in each
  // case.
  const TexturePtr block = text_->Block(style, "Level 3", 0, TextAlign::Left).texture;
  EXPECT_NE(block, first);
  EXPECT_NE(text_->Block(style, "Level 3", 0, TextAlign::Right).texture, block);
  EXPECT_NE(text_->Block(style, "Level 3", 100, TextAlign::Left).texture, block);

  const TextCacheStats stats = text_->cacheStats();
  // Of the eight calls so far, one repeats an earlier request; the other seven ask for something
  // new. Nothing has been evicted, so there are as many entries as misses.
  EXPECT_EQ(stats.hits, 1u);
  EXPECT_EQ(stats.entries, stats.misses);

  text_->ClearCache();
  EXPECT_EQ(text_->cacheStats().entries, 0u);
  EXPECT_NE(text_->Line(style, "Level 3").texture, first);
}

TEST_F(TextRendererTest, DropsTheLeastRecentlyUsedImagesOverBudget) {
  // Two entries and 64 MiB: the byte limit is far beyond these tiny images, so the entry count
  // alone decides what goes.
  text_->SetCacheBudget(2, 64u << 20);
  const TextStyle style;
  const TexturePtr a = text_->Line(style, "a").texture;
  const TexturePtr b = text_->Line(style, "b").texture;
  EXPECT_EQ(text_->Line(style, "a").texture, a);  // "a" is now the most recent
  text_->Line(style, "c");                        // so "b" goes
  EXPECT_EQ(text_->cacheStats().entries, 2u);
  // A hit, which leaves "c" as the oldest entry. Drawing "b" anew on the next line then pushes out
  // "c", so "b" ends up as the most recent.
  EXPECT_EQ(text_->Line(style, "a").texture, a);
  EXPECT_NE(text_->Line(style, "b").texture, b);

  // A byte budget smaller than one image still keeps the newest.
  text_->SetCacheBudget(100, 1);
  // The new budget applies at once, without waiting for another drawing. With room for 100
  // entries, it is the limit of one byte that removes "a".
  EXPECT_EQ(text_->cacheStats().entries, 1u);
  // An image over the budget is still served from the cache; otherwise it would be drawn again on
  // every call.
  EXPECT_EQ(text_->Line(style, "b").texture, text_->Line(style, "b").texture);
}

TEST_F(TextRendererTest, WrapsBlocksToTheWidthGiven) {
  const TextStyle style{.size = 20};
  const std::string english = "Thank you for rating us. Would you like to send us a suggestion?";
  const TextImage wide = text_->Block(style, english, 0, TextAlign::Left);
  const TextImage narrow = text_->Block(style, english, 200, TextAlign::Center);
  EXPECT_EQ(wide.lineCount, 1);
  EXPECT_GT(narrow.lineCount, 2);
  // At least three lines must stand more than twice as high as one, so the lines are really
  // stacked and not merely counted.
  EXPECT_GT(narrow.height, wide.height * 2);
  EXPECT_LE(narrow.width, 200);

  // Chinese and Thai put no spaces between words, so breaking at spaces alone would leave those
  // two samples as one line that is too wide.
  for (const std::string& text : {english, std::string("感谢您的评价。您是否要给我们发送建议？"),
                                  std::string("ขอบคุณสำหรับการให้คะแนนของคุณ")}) {
    SCOPED_TRACE(text);
    const auto lines = text_->BreakLines(style, text, 150);
    EXPECT_GT(lines.size(), 1u);
    for (const std::string& line : lines) EXPECT_LE(text_->Measure(style, line), 150) << line;
  }
  // Line feeds always break; blank lines still take their height.
  const TextImage three = text_->Block(style, "one\n\nthree", 0, TextAlign::Left);
  EXPECT_EQ(three.lineCount, 3);
  EXPECT_GE(three.height, 3 * text_->Block(style, "one", 0, TextAlign::Left).height);
}

// A translation or an overlay can hold any text at all: the image stays within its bounds, the
// text is cut rather than drawn whole, and the cut is logged.
TEST_F(TextRendererTest, AnOverlongTextIsCutToAnImageOfBoundedSize) {
  testkit::LogRecorder log;
  const TextStyle style{.size = 40};
  // The loop stops at the first length of 3000 or more: 273 times 11 characters, 3003 in all. That
  // is below the limit of 10000 characters, so this text meets the width limit and not the
  // character limit.
  const std::string words = [] {
    std::string s;
    while (s.size() < 3000) s += "WIDE words ";
    return s;
  }();
  const TextImage& line = text_->Line(style, words);  // far wider than an image may be
  EXPECT_EQ(line.width, TextRenderer::kMaxImageSide);
  ASSERT_NE(line.texture, nullptr);
  EXPECT_EQ(line.texture->width(), TextRenderer::kMaxImageSide);

  const TextImage unwrapped = text_->Block(style, words, 0, TextAlign::Left);
  EXPECT_LE(unwrapped.width, TextRenderer::kMaxImageSide);
  EXPECT_GT(unwrapped.lineCount, 1) << "wrapped to the widest image";

  std::string book;  // 2 million characters
  while (book.size() < 2'000'000) book += "a book ";
  // The character limit comes first, and what remains is still too tall at this width, so one call
  // meets both the limit on characters and the one on height.
  const TextImage narrow = text_->Block(style, book, 300, TextAlign::Left);
  EXPECT_LE(narrow.width, 300);
  EXPECT_LE(narrow.height, TextRenderer::kMaxImageSide);
  EXPECT_LE(static_cast<long long>(narrow.width) * narrow.height, TextRenderer::kMaxImagePixels);
  // Measure stops at the same character limit as drawing. Cutting with substr counts bytes, which
  // equals characters here because the text is plain ASCII.
  EXPECT_EQ(text_->Measure(style, book), text_->Measure(style, book.substr(0, TextRenderer::kMaxTextCharacters)));

  EXPECT_TRUE(log.Has(LogLevel::Warning, "is cut to its first 10000 characters"));
  EXPECT_TRUE(log.Has(LogLevel::Warning, "pixels wide; its image is cut to 8192"));
  // Each warning belongs to a different limit: characters, width and number of lines.
  EXPECT_TRUE(log.Has(LogLevel::Warning, "lines; its image is cut to the first"));
}

TEST_F(TextRendererTest, EmptyAndInvisibleTextsHaveSizeButNoTexture) {
  const TextImage& empty = text_->Line(TextStyle{}, "");
  EXPECT_EQ(empty.texture, nullptr);
  EXPECT_EQ(empty.width, 0);
  // An empty line keeps its height, so a layout does not collapse while a text is blank. Callers
  // have to check the texture before drawing.
  EXPECT_GT(empty.height, 0);
  // Control characters take no width and do not show up as replacement boxes.
  EXPECT_EQ(text_->Measure(TextStyle{}, "\r\x01"), 0);
  EXPECT_GT(text_->LineHeight(TextStyle{.size = 40}), text_->LineHeight(TextStyle{.size = 20}));
  // Malformed UTF-8 draws replacement characters instead of failing.
  EXPECT_NE(text_->Line(TextStyle{}, "bad \xC3\x28 byte").texture, nullptr);
}

}  // namespace
}  // namespace plat
