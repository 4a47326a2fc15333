#pragma once
// Shapes one line through a font chain and draws it. Each run is measured and drawn by
// SDL_ttf (HarfBuzz) with its own script and direction; the runs are then placed side by
// side in visual order on a common baseline.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "platform/render/text/font_library.h"
#include "platform/render/text/run_splitter.h"
#include "platform/render/text/unicode_props.h"

struct SDL_Surface;

namespace plat::text {

// The style's own face followed by the fallback faces, at one size; fonts open on first use,
// and the fallback faces are looked up (fontconfig) only when a text first needs one, so a
// screen its own faces draw entirely never waits for the fallbacks' lookups.
class FontChain {
 public:
  using Fallbacks = std::function<std::vector<ResolvedFace>()>;
  FontChain(FontLibrary& library, std::vector<ResolvedFace> faces, int pixelSize, bool underline, Fallbacks fallbacks = {});
  bool empty() const { return faces_.empty(); }  // not even the style's own face
  int count();                                   // every face, the fallbacks looked up
  const ResolvedFace& face(int i) const { return faces_[i]; }
  TTF_Font* font(int i);  // null when its file does not open
  bool Covers(int i, char32_t c);

 private:
  FontLibrary& library_;
  std::vector<ResolvedFace> faces_;
  Fallbacks fallbacks_;  // empty once added to faces_
  std::vector<TTF_Font*> fonts_;
  std::vector<bool> opened_;
  int pixelSize_;
  bool underline_;
};

struct ShapedRun {
  Run run;
  std::string utf8;
  std::size_t byteBegin = 0, byteEnd = 0;  // where the run's characters are in the input
  TTF_Font* font = nullptr;
  int x = 0;         // left edge in the line, pixels
  int width = 0, height = 0;
  int baseline = 0;  // rows from the top of the run's own image down to its baseline
};

struct ShapedLine {
  std::vector<ShapedRun> runs;  // logical order; `x` gives the visual placement
  int width = 0;
  int ascent = 0, descent = 0;  // above and below the baseline, covering every run
  int height() const { return ascent + descent; }
};

// `text` holds drawable code points only (no control characters), `levels` their
// bidirectional levels as one line. Code points that no font draws are appended to `missing`.
ShapedLine ShapeLine(FontChain& chain, std::span<const CodePoint> text, std::span<const std::uint8_t> levels,
                     std::vector<char32_t>* missing = nullptr);

// Draws the line white into `target` (32-bit with alpha) with its left edge at `left` and its
// baseline on row `baseline`.
void DrawLine(const ShapedLine& line, SDL_Surface* target, int left, int baseline);

}  // namespace plat::text
