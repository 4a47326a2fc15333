#include "platform/render/text/line_shaper.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/log.h"

namespace plat::text {

FontChain::FontChain(FontLibrary& library, std::vector<ResolvedFace> faces, int pixelSize, bool underline, Fallbacks fallbacks)
    : library_(library),
      faces_(std::move(faces)),
      fallbacks_(std::move(fallbacks)),
      fonts_(faces_.size(), nullptr),
      opened_(faces_.size(), false),
      pixelSize_(pixelSize),
      underline_(underline) {}

int FontChain::count() {
  if (fallbacks_) {
    Fallbacks look = std::move(fallbacks_);
    fallbacks_ = nullptr;
    for (ResolvedFace& face : look()) faces_.push_back(std::move(face));
    fonts_.resize(faces_.size(), nullptr);
    opened_.resize(faces_.size(), false);
  }
  return static_cast<int>(faces_.size());
}

TTF_Font* FontChain::font(int i) {
  if (!opened_[i]) {
    fonts_[i] = library_.Get(faces_[i], pixelSize_, underline_);
    opened_[i] = true;
  }
  return fonts_[i];
}

bool FontChain::Covers(int i, char32_t c) {
  TTF_Font* f = font(i);
  return f && TTF_GlyphIsProvided32(f, c) != 0;
}

namespace {

// The shaper keeps one script and direction per font object, and fonts are shared by runs.
void PrepareFont(TTF_Font* font, const Run& run) {
  TTF_SetFontScriptName(font, ScriptTag(run.script));
  TTF_SetFontDirection(font, run.RightToLeft() ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

// SDL_ttf makes a run's image taller than the font when a glyph reaches outside the font's
// box, moving the baseline down by what sticks out above. It does not say by how much, so
// the part below is estimated from the glyphs' own extents and the rest is taken to be
// above; marks stacked by the shaper (which only this estimate misses) stack upwards.
int EstimateBaseline(TTF_Font* font, std::span<const CodePoint> text, int height) {
  const int fontHeight = TTF_FontHeight(font), ascent = TTF_FontAscent(font);
  const int extra = height - fontHeight;
  if (extra <= 0) return ascent;
  int below = 0;
  for (const CodePoint& cp : text) {
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, cp.value, &minx, &maxx, &miny, &maxy, &advance) == 0)
      below = std::max(below, -miny - (fontHeight - ascent));
  }
  return ascent + extra - std::clamp(below, 0, extra);
}

}  // namespace

ShapedLine ShapeLine(FontChain& chain, std::span<const CodePoint> text, std::span<const std::uint8_t> levels,
                     std::vector<char32_t>* missing) {
  ShapedLine line;
  if (chain.empty()) return line;
  if (TTF_Font* primary = chain.font(0)) {
    line.ascent = TTF_FontAscent(primary);
    line.descent = TTF_FontHeight(primary) - line.ascent;
  }
  if (text.empty()) return line;

  std::vector<char32_t> values(text.size());
  std::transform(text.begin(), text.end(), values.begin(), [](const CodePoint& cp) { return cp.value; });
  // Where the style's own face draws every character, the splitter picks it throughout whatever
  // follows it in the chain: the fallbacks need not be looked up for this line.
  const bool ownFaceDrawsAll = std::all_of(values.begin(), values.end(), [&](char32_t c) { return chain.Covers(0, c); });
  std::vector<Run> runs = SplitIntoRuns(
      values, levels, ownFaceDrawsAll ? 1 : chain.count(), [&](int font, char32_t c) { return chain.Covers(font, c); }, missing);

  for (const Run& run : runs) {
    ShapedRun shaped;
    shaped.run = run;
    for (std::size_t k = run.first; k < run.last; ++k) AppendUtf8(shaped.utf8, values[k]);
    shaped.byteBegin = text[run.first].byte;
    shaped.byteEnd = text[run.last - 1].byte + text[run.last - 1].size;
    shaped.font = chain.font(run.font);
    if (shaped.font) {
      PrepareFont(shaped.font, run);
      if (TTF_SizeUTF8(shaped.font, shaped.utf8.c_str(), &shaped.width, &shaped.height) == 0) {
        shaped.baseline = EstimateBaseline(shaped.font, text.subspan(run.first, run.last - run.first), shaped.height);
        line.ascent = std::max(line.ascent, shaped.baseline);
        line.descent = std::max(line.descent, shaped.height - shaped.baseline);
      } else {
        shaped.width = shaped.height = 0;
      }
    }
    line.runs.push_back(std::move(shaped));
  }
  for (std::size_t index : VisualOrder(runs)) {
    line.runs[index].x = line.width;
    line.width += line.runs[index].width;
  }
  return line;
}

void DrawLine(const ShapedLine& line, SDL_Surface* target, int left, int baseline) {
  for (const ShapedRun& run : line.runs) {
    if (!run.font || run.width <= 0) continue;  // nothing visible, such as a lone joiner
    PrepareFont(run.font, run.run);
    SDL_Surface* image = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!image) {
      Log::Error(std::string("text run could not be drawn: ") + TTF_GetError());
      continue;
    }
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    SDL_Rect at{left + run.x, baseline - run.baseline, image->w, image->h};
    SDL_BlitSurface(image, nullptr, target, &at);
    SDL_FreeSurface(image);
  }
}

}  // namespace plat::text
