/*
 * Turns UTF-8 strings into white text images kept as SDL textures, and answers questions about
 * their layout. A string is bounded in length, decoded to drawable code points, given
 * bidirectional levels, shaped through the font chain of its style, drawn into a surface and
 * uploaded. Line and Block keep their images in one least-recently-used cache, while Measure keeps
 * plain widths in a map of its own. All three build their lookup key in one shared buffer and must
 * copy it before storing a result. Font chains are made once per style and, like both caches, are
 * thrown away when the registered fonts or fallback families change.
 */
#include "platform/render/text/text_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>

#include "platform/core/log.h"
#include "platform/render/text/bidi.h"
#include "platform/render/text/font_library.h"
#include "platform/render/text/font_registry.h"
#include "platform/render/text/line_breaker.h"
#include "platform/render/text/line_shaper.h"
#include "platform/render/text/text_image_cache.h"
#include "platform/render/text/unicode_props.h"

namespace plat {

const char* TextAlignName(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return "Left";
    case TextAlign::Center: return "Center";
    case TextAlign::Right: return "Right";
  }
  // Reached only by a value that is none of the three cases above.
  return "?";
}

namespace {

using text::CodePoint;

constexpr int kMinSize = 1, kMaxSize = 1000;  // pixels
constexpr std::size_t kMeasureCacheLimit = 4096;

// Drawable code points of one line: tabs and line feeds read as spaces, other controls go.
std::vector<CodePoint> LineText(std::string_view utf8) {
  // Every code point keeps its byte offset in the input, so dropping some here does not shift the
  // byte ranges SplitRuns reports.
  std::vector<CodePoint> cps = text::DecodeUtf8(utf8);
  for (CodePoint& cp : cps)
    if (cp.value == '\t' || cp.value == '\n') cp.value = ' ';
  std::erase_if(cps, [](const CodePoint& cp) { return text::IsControl(cp.value); });
  return cps;
}

// Paragraphs of a block, split at line feeds, each cleaned like a line.
std::vector<std::vector<CodePoint>> Paragraphs(std::string_view utf8) {
  // Starting with one empty paragraph means an empty text still yields a line, and "a\n" yields
  // two, the second one blank but with the font's height.
  std::vector<std::vector<CodePoint>> paragraphs(1);
  for (CodePoint cp : text::DecodeUtf8(utf8)) {
    if (cp.value == '\n') {
      paragraphs.emplace_back();
      continue;
    }
    // Must come before the control test, so that a tab leaves a gap between words instead of being
    // dropped.
    if (cp.value == '\t') cp.value = ' ';
    if (!text::IsControl(cp.value)) paragraphs.back().push_back(cp);
  }
  return paragraphs;
}

std::vector<char32_t> Values(std::span<const CodePoint> cps) {
  std::vector<char32_t> values(cps.size());
  std::transform(cps.begin(), cps.end(), values.begin(), [](const CodePoint& cp) { return cp.value; });
  return values;
}

void AppendNumber(std::string& out, long long value) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits
  // and its error code needs no check.
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, end);
}

// Null, after logging, when the surface cannot be made. The caller owns the result and passes it
// on to Upload, which frees it.
SDL_Surface* BlankImage(int width, int height) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    Log::Error(std::string("no memory for a text image: ") + SDL_GetError());
    return nullptr;
  }
  // Transparent white: blending white glyphs over it keeps their edges white, not grey.
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 0));
  return surface;
}

// The text as far as kMaxTextCharacters go; `cut` tells whether anything was left out.
std::string_view Bounded(std::string_view utf8, bool& cut) {
  cut = false;
  if (utf8.size() <= TextRenderer::kMaxTextCharacters) return utf8;  // never more characters than bytes
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // UTF-8 continuation bytes have the form 10xxxxxx; only the first byte of a character is
    // counted.
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;  // inside a character
    // The count is compared before it grows, so i stands on the first byte of the first character
    // too many and the cut falls between characters. With a limit of 3, "abcd" stops at i = 3 and
    // gives "abc". A text with more bytes than the limit but not more characters runs through the
    // loop and is returned whole.
    if (characters++ == TextRenderer::kMaxTextCharacters) {
      cut = true;
      return utf8.substr(0, i);
    }
  }
  return utf8;
}

std::string Excerpt(std::string_view utf8) {
  constexpr std::size_t kLimit = 40;
  if (utf8.size() <= kLimit) return std::string(utf8);
  // utf8[cut] is the first byte left out, and it exists because the text is longer than the limit.
  // With three-byte characters byte 40 lies inside the fourteenth, so the cut steps back to 39 and
  // keeps 13 whole ones.
  std::size_t cut = kLimit;
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;  // whole characters
  return std::string(utf8.substr(0, cut)) + "...";
}

// Takes the text already cut, plus the byte count of the full one. Line and Block call it only
// after a cache miss, so a text drawn every frame does not log every frame.
void LogCut(std::string_view utf8, std::size_t fullBytes) {
  Log::Warning("a text of " + std::to_string(fullBytes) + " bytes is cut to its first " +
               std::to_string(TextRenderer::kMaxTextCharacters) + " characters: \"" + Excerpt(utf8) + "\"");
}

}  // namespace

struct TextRenderer::Impl {
  SDL_Renderer* renderer;
  // Each FontChain holds a reference to this library, so it is declared before the chains and
  // destroyed after them.
  text::FontLibrary library;
  text::FontRegistry registry;
  // Keyed by font name, clamped size and style flags.
  std::map<std::tuple<std::string, int, int>, std::unique_ptr<text::FontChain>> chains;
  text::TextImageCache images;
  // Holds Measure's results under their 'M' keys.
  std::unordered_map<std::string, int> widths;
  std::string key;  // reused, so a cache hit allocates nothing
  std::set<int> warnedSizes;
  std::set<char32_t> warnedMissing;
  // Scratch list for Shape, emptied at the start of each call.
  std::vector<char32_t> missing;

  explicit Impl(SDL_Renderer* r) : renderer(r) {}

  // Brings a size into range, so 0 becomes 1 and 5000 becomes 1000, warning once for each distinct
  // bad value.
  int PixelSize(int size) {
    if (size >= kMinSize && size <= kMaxSize) return size;
    if (warnedSizes.insert(size).second)
      Log::Warning("text size " + std::to_string(size) + " is outside 1..1000 pixels; clamped");
    return std::clamp(size, kMinSize, kMaxSize);
  }

  // Finds or makes the chain for a style. The reference stays good until RegisterFont or
  // SetFallbackFamilies clears the map.
  text::FontChain& Chain(const TextStyle& style) {
    const int size = PixelSize(style.size);
    // Bold and italic choose the face and underline is set when the font is opened, so each
    // combination needs its own chain.
    const int flags = (style.bold ? 1 : 0) | (style.italic ? 2 : 0) | (style.underline ? 4 : 0);
    auto id = std::make_tuple(style.font, size, flags);
    auto it = chains.find(id);
    if (it != chains.end()) return *it->second;
    // When no face resolves, the chain is left empty with no fallbacks either, and ShapeLine then
    // returns a line without runs, width or height.
    std::vector<text::ResolvedFace> faces;
    text::FontChain::Fallbacks fallbacks;
    if (auto primary = registry.Resolve(style.font, style.bold, style.italic)) {  // without a default font nothing is drawn at all
      faces.push_back(*primary);
      // Only stored here: the chain calls it the first time a text needs a face beyond its own. It
      // captures this, which works because Impl stays at one heap address and owns the chain.
      fallbacks = [this, bold = style.bold, italic = style.italic] { return registry.Fallbacks(bold, italic); };
    }
    auto chain = std::make_unique<text::FontChain>(library, std::move(faces), size, style.underline, std::move(fallbacks));
    return *chains.emplace(id, std::move(chain)).first->second;
  }

  // Shapes one line and reports glyphs that no font has. Wrapping shapes the same characters many
  // times over, so the warned set is what limits the log to one warning per code point.
  text::ShapedLine Shape(text::FontChain& chain, std::span<const CodePoint> cps, std::span<const std::uint8_t> levels) {
    missing.clear();
    text::ShapedLine line = text::ShapeLine(chain, cps, levels, &missing);
    for (char32_t c : missing) {
      if (warnedMissing.insert(c).second) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        Log::Warning(std::string("no installed font has a glyph for ") + code + "; it shows as a box");
      }
    }
    return line;
  }

  // One line on its own: a paragraph of its own for direction.
  text::ShapedLine ShapeWhole(text::FontChain& chain, std::span<const CodePoint> cps) {
    // The levels come from these values and the glyphs from cps; both have the same indices.
    const std::vector<char32_t> values = Values(cps);
    text::BidiParagraph bidi(values);
    return Shape(chain, cps, bidi.LineLevels(0, values.size()));
  }

  // Lays out each paragraph apart and returns all lines in reading order, at least one even for
  // empty text. A wrapWidth of 0 or less leaves paragraphs whole.
  std::vector<text::ShapedLine> LayOut(const TextStyle& style, std::string_view utf8, int wrapWidth) {
    text::FontChain& chain = Chain(style);
    std::vector<text::ShapedLine> lines;
    for (const auto& paragraph : Paragraphs(utf8)) {
      const std::vector<char32_t> values = Values(paragraph);
      // Built over the whole paragraph, so a wrapped line takes its direction from the full
      // context and not just from the words that landed on it.
      text::BidiParagraph bidi(values);
      std::span<const CodePoint> all(paragraph);
      auto shape = [&](std::size_t first, std::size_t last) {
        return Shape(chain, all.subspan(first, last - first), bidi.LineLevels(first, last));
      };
      // Each candidate line is really shaped to be measured, so the width compared with the limit
      // is the width that will be drawn.
      auto ranges = text::WrapParagraph(values, wrapWidth,
                                        [&](std::size_t first, std::size_t last) { return shape(first, last).width; });
      // The measuring callback keeps only a width, so the chosen ranges are shaped once more to
      // get their runs.
      for (const text::LineRange& r : ranges) lines.push_back(shape(r.first, r.last));
    }
    return lines;
  }

  // The kind keeps the entries of Line, Block and Measure apart. The style flags always take one
  // digit, 0 to 7, so the last digit before the second separator is the flags and the rest is the
  // size: bold at 24 reads "241". The size goes in as the caller gave it, before clamping.
  void BuildKey(char kind, const TextStyle& style, std::string_view utf8) {
    key.clear();
    key += kind;
    key += style.font;
    key += '\x1f';
    AppendNumber(key, style.size);
    key += static_cast<char>('0' + (style.bold ? 1 : 0) + (style.italic ? 2 : 0) + (style.underline ? 4 : 0));
    key += '\x1f';
    key += utf8;
  }

  // Takes over the surface and frees it, even when no texture could be made; the image then has
  // its size but no texture.
  TextImage Upload(SDL_Surface* surface, std::string_view utf8) {
    TextImage image;
    if (!surface) return image;
    image.width = surface->w;
    image.height = surface->h;
    image.texture = Texture::FromSurface(renderer, surface, "text \"" + Excerpt(utf8) + "\"");
    // Text is rendered at the size it is shown: sampled linearly at a fractional position it
    // would blur, so its pixels are taken as they are.
    if (image.texture) SDL_SetTextureScaleMode(image.texture->sdl(), SDL_ScaleModeNearest);
    SDL_FreeSurface(surface);
    return image;
  }
};

TextRenderer::TextRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which only this file
// has.
TextRenderer::~TextRenderer() = default;

bool TextRenderer::RegisterFont(const std::string& name, const std::string& familyOrPath) {
  const bool found = impl_->registry.Register(name, familyOrPath);
  // Chains hold faces resolved under the old registration, and cached images were drawn with them,
  // so both go. This ends the images that earlier calls to Line and Block returned references to.
  impl_->chains.clear();
  ClearCache();
  return found;
}

void TextRenderer::SetFallbackFamilies(std::vector<std::string> families) {
  impl_->registry.SetFallbackFamilies(std::move(families));
  // A chain copies the fallback faces into its own list once it has looked them up, so it would go
  // on using the old families.
  impl_->chains.clear();
  ClearCache();
}

// The reference points into the image cache. Drawing another text may evict the entry, so it
// should be used before the next call and not kept.
const TextImage& TextRenderer::Line(const TextStyle& style, std::string_view whole) {
  Impl& m = *impl_;
  bool cut = false;
  const std::string_view utf8 = Bounded(whole, cut);
  m.BuildKey('L', style, utf8);
  if (const TextImage* hit = m.images.Find(m.key)) return *hit;
  // Copied only on a miss: Insert takes the string over, while m.key keeps its storage for the
  // next lookup.
  std::string key = m.key;
  if (cut) LogCut(utf8, whole.size());

  const std::vector<CodePoint> cps = LineText(utf8);
  const text::ShapedLine line = m.ShapeWhole(m.Chain(style), cps);
  // A line wider than an image may be keeps its start; the rest is not drawn.
  const int width = std::min(line.width, kMaxImageSide);
  if (line.width > kMaxImageSide)
    Log::Warning("the line \"" + Excerpt(utf8) + "\" is " + std::to_string(line.width) + " pixels wide; its image is cut to " +
                 std::to_string(kMaxImageSide));
  TextImage image;
  // An empty text has no width, and SDL makes no texture without one; the image then carries only
  // its measures.
  if (width > 0) {
    if (SDL_Surface* surface = BlankImage(width, line.height())) {
      text::DrawLine(line, surface, 0, line.ascent);
      image = m.Upload(surface, utf8);
    }
  }
  // Set from the layout after the upload, so the caller can place the text even when there is no
  // texture.
  image.width = width;
  image.height = line.height();
  image.baseline = line.ascent;
  image.lineCount = 1;
  return m.images.Insert(std::move(key), std::move(image));
}

const TextImage& TextRenderer::Block(const TextStyle& style, std::string_view whole, int wrapWidth, TextAlign align,
                                     float lineSpacing) {
  Impl& m = *impl_;
  bool cut = false;
  const std::string_view utf8 = Bounded(whole, cut);
  // Done before the key is built, so spacings of 10 and 20 share one entry. NaN has to be caught
  // apart because clamp would let it through.
  lineSpacing = std::isnan(lineSpacing) ? 1.0f : std::clamp(lineSpacing, 0.1f, 10.0f);
  m.BuildKey('B', style, {});
  m.key.pop_back();  // the text goes last, after the layout
  AppendNumber(m.key, wrapWidth);
  m.key += '|';
  m.key += static_cast<char>('0' + static_cast<int>(align));
  // Stored in thousandths, so 1.25 becomes 1250.
  AppendNumber(m.key, std::lround(lineSpacing * 1000.0f));
  m.key += '\x1f';
  m.key += utf8;
  if (const TextImage* hit = m.images.Find(m.key)) return *hit;
  std::string key = m.key;
  if (cut) LogCut(utf8, whole.size());

  // Lines wider than an image may be are wrapped to its width, and lines past its height or
  // its pixels are cut.
  std::vector<text::ShapedLine> lines = m.LayOut(style, utf8, std::min(wrapWidth, kMaxImageSide));
  // With a wrapWidth of 0 or less the std::min above passes it on unchanged, so the first layout
  // did no wrapping and a paragraph may exceed the image side.
  if (wrapWidth <= 0 && std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.width > kMaxImageSide; }))
    lines = m.LayOut(style, utf8, kMaxImageSide);  // measured again only when a line is that wide
  // All lines share the largest ascent and descent, so baselines stay evenly spaced even when one
  // line needs a taller fallback font.
  int ascent = 0, descent = 0, width = 0;
  for (const auto& line : lines) {
    ascent = std::max(ascent, line.ascent);
    descent = std::max(descent, line.descent);
    width = std::min(std::max(width, line.width), kMaxImageSide);  // a lone unbreakable line is cut
  }
  // The distance between baselines. With ascent 20, descent 6 and spacing 1.5 it is 39, and three
  // lines take 26 + 2 * 39 = 104 rows.
  const int pitch = std::max(1, static_cast<int>(std::lround((ascent + descent) * lineSpacing)));
  // Needs a count of at least 1, which holds because LayOut never returns an empty list.
  auto heightOf = [&](std::size_t count) { return ascent + descent + pitch * static_cast<int>(count - 1); };
  std::size_t fitting = lines.size();
  // Drops lines from the end until both limits hold, but keeps the first. The area is multiplied
  // in 64 bits so it cannot overflow an int.
  while (fitting > 1 && (heightOf(fitting) > kMaxImageSide ||
                         static_cast<std::int64_t>(width) * heightOf(fitting) > kMaxImagePixels))
    --fitting;
  if (fitting < lines.size()) {
    Log::Warning("the text \"" + Excerpt(utf8) + "\" takes " + std::to_string(lines.size()) + " lines; its image is cut to the first " +
                 std::to_string(fitting));
    lines.resize(fitting);
  }
  const int height = heightOf(lines.size());

  TextImage image;
  if (width > 0) {
    if (SDL_Surface* surface = BlankImage(width, height)) {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // In an image 300 wide a line of 220 leaves 80, so it starts at 0, 40 or 80. A line wider
        // than the image gives a negative slack: Center then loses both ends and Right loses the
        // start.
        const int slack = width - lines[i].width;
        const int left = align == TextAlign::Left ? 0 : align == TextAlign::Center ? slack / 2 : slack;
        text::DrawLine(lines[i], surface, left, ascent + pitch * static_cast<int>(i));
      }
      image = m.Upload(surface, utf8);
    }
  }
  image.width = width;
  image.height = height;
  image.baseline = ascent;
  image.lineCount = static_cast<int>(lines.size());
  return m.images.Insert(std::move(key), std::move(image));
}

// Shapes the text the same way as Line but draws nothing, and its result is not capped at the
// image side.
int TextRenderer::Measure(const TextStyle& style, std::string_view whole) {
  Impl& m = *impl_;
  bool cut = false;
  const std::string_view utf8 = Bounded(whole, cut);
  m.BuildKey('M', style, utf8);
  if (auto it = m.widths.find(m.key); it != m.widths.end()) return it->second;
  std::string key = m.key;
  const int width = m.ShapeWhole(m.Chain(style), LineText(utf8)).width;
  // Emptying the whole map is enough, because callers get an int and hold nothing that points into
  // it.
  if (m.widths.size() >= kMeasureCacheLimit) m.widths.clear();
  m.widths.emplace(std::move(key), width);
  return width;
}

// The line skip of the style's own face, whatever fallbacks a text may use. With no face, or one
// whose file does not open, the clamped pixel size stands in.
int TextRenderer::LineHeight(const TextStyle& style) {
  text::FontChain& chain = impl_->Chain(style);
  TTF_Font* font = chain.empty() ? nullptr : chain.font(0);
  return font ? TTF_FontLineSkip(font) : impl_->PixelSize(style.size);
}

// Shapes afresh on each call. Runs come in logical order, with x giving their place on screen, and
// the byte offsets also hold for the uncut text because the cut keeps its beginning.
std::vector<TextRun> TextRenderer::SplitRuns(const TextStyle& style, std::string_view whole) {
  bool cut = false;
  const std::string_view utf8 = Bounded(whole, cut);
  text::FontChain& chain = impl_->Chain(style);
  const text::ShapedLine line = impl_->ShapeWhole(chain, LineText(utf8));
  std::vector<TextRun> runs;
  for (const text::ShapedRun& shaped : line.runs) {
    const text::ResolvedFace& face = chain.face(shaped.run.font);
    runs.push_back(TextRun{shaped.utf8, shaped.byteBegin, shaped.byteEnd, face.file.path, face.file.faceIndex,
                           face.file.family, text::ScriptTag(shaped.run.script), shaped.run.RightToLeft(), shaped.x,
                           shaped.width});
  }
  return runs;
}

// Asks only the style's own face, so no fallback lookup is triggered. Spaces, invisible format
// characters and controls do not count, and an empty text gives true.
bool TextRenderer::DrawsAll(const TextStyle& style, std::string_view utf8) {
  text::FontChain& chain = impl_->Chain(style);
  for (const text::CodePoint& c : text::DecodeUtf8(utf8))
    if (!text::IsLineSpace(c.value) && !text::IsDefaultIgnorable(c.value) && !text::IsControl(c.value) && !chain.Covers(0, c.value))
      return false;
  return true;
}

// Runs are joined in logical order, so right-to-left text comes back as it was typed. Spaces at a
// wrap are gone and tabs have become spaces. Unlike Block, the wrap width is not capped at the
// image side.
std::vector<std::string> TextRenderer::BreakLines(const TextStyle& style, std::string_view whole, int wrapWidth) {
  bool cut = false;
  const std::string_view utf8 = Bounded(whole, cut);
  std::vector<std::string> out;
  for (const text::ShapedLine& line : impl_->LayOut(style, utf8, wrapWidth)) {
    std::string& s = out.emplace_back();
    for (const text::ShapedRun& run : line.runs) s += run.utf8;
  }
  return out;
}

// The font chains stay, since they do not depend on any text.
void TextRenderer::ClearCache() {
  impl_->images.Clear();
  impl_->widths.clear();
}

// Applies to images only; the measured widths have their own fixed limit.
void TextRenderer::SetCacheBudget(std::size_t maxEntries, std::size_t maxBytes) {
  impl_->images.SetBudget(maxEntries, maxBytes);
}

TextCacheStats TextRenderer::cacheStats() const { return impl_->images.stats(); }

}  // namespace plat
