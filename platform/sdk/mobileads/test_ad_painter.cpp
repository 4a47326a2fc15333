/*
 * Paints placeholder ads from filled rectangles alone, text included. Banner, Native and
 * FullScreen work out a layout from the frame's size and scale, then call Fill for areas and Text
 * for labels; Text looks up each character's glyph and calls Fill once per lit dot. Later fills
 * cover earlier ones, so backgrounds must come before labels. Dot sizes are mostly rounded down to
 * whole pixels to keep the letters even.
 */
#include "platform/sdk/mobileads/test_ad_painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace plat::sdk::mobileads {

namespace {

// 5 x 7 glyphs, one row per byte, the high bit of the five on the left.
struct Glyph {
  char c;
  unsigned char rows[7];
};
// A label may use only characters listed here if they are to be visible; others, the space
// included, leave a gap.
constexpr Glyph kGlyphs[] = {
    {'A', {14, 17, 17, 31, 17, 17, 17}}, {'B', {30, 17, 17, 30, 17, 17, 30}}, {'C', {14, 17, 16, 16, 16, 17, 14}},
    {'D', {30, 17, 17, 17, 17, 17, 30}}, {'E', {31, 16, 16, 30, 16, 16, 31}}, {'F', {31, 16, 16, 30, 16, 16, 16}},
    {'G', {14, 17, 16, 23, 17, 17, 15}}, {'H', {17, 17, 17, 31, 17, 17, 17}}, {'I', {14, 4, 4, 4, 4, 4, 14}},
    {'J', {7, 2, 2, 2, 2, 18, 12}},      {'K', {17, 18, 20, 24, 20, 18, 17}}, {'L', {16, 16, 16, 16, 16, 16, 31}},
    {'M', {17, 27, 21, 21, 17, 17, 17}}, {'N', {17, 17, 25, 21, 19, 17, 17}}, {'O', {14, 17, 17, 17, 17, 17, 14}},
    {'P', {30, 17, 17, 30, 16, 16, 16}}, {'Q', {14, 17, 17, 17, 21, 18, 13}}, {'R', {30, 17, 17, 30, 20, 18, 17}},
    {'S', {15, 16, 16, 14, 1, 1, 30}},   {'T', {31, 4, 4, 4, 4, 4, 4}},       {'U', {17, 17, 17, 17, 17, 17, 14}},
    {'V', {17, 17, 17, 17, 17, 10, 4}},  {'W', {17, 17, 17, 21, 21, 21, 10}}, {'X', {17, 17, 10, 4, 10, 17, 17}},
    {'Y', {17, 17, 10, 4, 4, 4, 4}},     {'Z', {31, 1, 2, 4, 8, 16, 31}},     {'0', {14, 17, 19, 21, 25, 17, 14}},
    {'1', {4, 12, 4, 4, 4, 4, 14}},      {'2', {14, 17, 1, 2, 4, 8, 31}},     {'3', {31, 2, 4, 2, 1, 17, 14}},
    {'4', {2, 6, 10, 18, 31, 2, 2}},     {'5', {31, 16, 30, 1, 1, 17, 14}},   {'6', {6, 8, 16, 30, 17, 17, 14}},
    {'7', {31, 1, 2, 4, 8, 8, 8}},       {'8', {14, 17, 17, 14, 17, 17, 14}}, {'9', {14, 17, 17, 15, 1, 2, 12}},
    {':', {0, 12, 12, 0, 12, 12, 0}},    {'.', {0, 0, 0, 0, 0, 12, 12}},      {'-', {0, 0, 0, 31, 0, 0, 0}},
};

// Lower-case letters share the capitals' glyphs. Null means there is nothing to draw.
const Glyph* Find(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (const Glyph& g : kGlyphs)
    if (g.c == c) return &g;
  return nullptr;
}

// Colours are packed as red, green, blue, alpha from the high byte down. kShade is the one with
// partial alpha, so the game stays faintly visible behind a full-screen ad.
constexpr unsigned kShade = 0x000000E0, kPanel = 0x1E2A3AFF, kAccent = 0xF5B400FF, kWhite = 0xFFFFFFFF;
constexpr unsigned kBannerBg = 0x263238FF, kGreen = 0x4CAF50FF;

}  // namespace

void TestAdPainter::Fill(float x, float y, float w, float h, unsigned rgba) {
  if (!ctx_.renderer) return;
  // Blending must be on for kShade's alpha to count; without it the shade would be solid black.
  SDL_SetRenderDrawBlendMode(ctx_.renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(ctx_.renderer, (rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
  SDL_FRect r{x, y, w, h};
  SDL_RenderFillRectF(ctx_.renderer, &r);
}

// Bit 16 is the leftmost column and bit 1 the rightmost. The pen moves six dots for every
// character, drawn or not, which keeps the result in step with TextWidth.
void TestAdPainter::Text(std::string_view text, float x, float y, float pixel, unsigned rgba) {
  for (char c : text) {
    if (const Glyph* g = Find(c))
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if (g->rows[row] & (16 >> col)) Fill(x + col * pixel, y + row * pixel, pixel, pixel, rgba);
    x += 6 * pixel;
  }
}

void TestAdPainter::Banner(bool bottom, int height) {
  const float h = height * ctx_.uiScale, w = static_cast<float>(ctx_.width);
  const float top = bottom ? ctx_.height - h : 0;
  Fill(0, top, w, h, kBannerBg);
  Fill(0, top, w, 2, kAccent);
  // Height 50 at scale 1.125 gives h = 56.25 and a dot of 4 pixels. The 16-character label is then
  // 384 wide and starts at x = 448 in a 1280-wide window.
  const float pixel = std::floor(h / 12);
  const std::string_view label = "TEST AD - BANNER";
  Text(label, (w - TextWidth(label, pixel)) / 2, top + (h - 7 * pixel) / 2, pixel, kWhite);
}

void TestAdPainter::Native(int x, int y, int w, int h) {
  Fill(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h), kPanel);
  // A width of 300 gives 5-pixel dots. Below 60 the division rounds down to 0, so the minimum of 1
  // keeps the text visible. The second label starts at dot 12, three dots below the end of the
  // first.
  const float pixel = std::max(1.f, std::floor(w / 60.f));
  Text("TEST AD", x + pixel * 2, y + pixel * 2, pixel, kAccent);
  Text("NATIVE", x + pixel * 2, y + pixel * 12, pixel, kWhite);
}

void TestAdPainter::FullScreen(std::string_view kind, double secondsLeft, bool rewardEarned, float closeX, float closeY, float closeSize) {
  const float w = static_cast<float>(ctx_.width), h = static_cast<float>(ctx_.height), s = ctx_.uiScale;
  Fill(0, 0, w, h, kShade);
  // The panel is centred: in a 1280 x 720 window it is 896 x 432 at (192, 144).
  const float pw = w * 0.7f, ph = h * 0.6f, px = (w - pw) / 2, py = (h - ph) / 2;
  Fill(px, py, pw, ph, kPanel);
  Fill(px, py, pw, 6 * s, kAccent);

  const float big = std::floor(12 * s), mid = std::floor(6 * s);
  const std::string_view title = "TEST AD";
  Text(title, (w - TextWidth(title, big)) / 2, py + 40 * s, big, kAccent);
  Text(kind, (w - TextWidth(kind, mid)) / 2, py + 40 * s + 10 * big, mid, kWhite);
  std::string line;
  unsigned colour = kWhite;
  if (rewardEarned) {
    line = "REWARD EARNED";
    colour = kGreen;
  } else {
    // Rounding up shows 1S while 0.2 seconds remain, and 0S only once the time is over. The kind
    // is compared as text, so it must match the string RenderOverlay passes.
    const int whole = static_cast<int>(std::ceil(secondsLeft));
    line = (kind == "REWARDED VIDEO" ? "REWARD IN " : "") + std::to_string(whole) + "S";
  }
  Text(line, (w - TextWidth(line, mid)) / 2, py + ph - 40 * s - 7 * mid, mid, colour);

  // The close button: a white square with a dark cross.
  Fill(closeX, closeY, closeSize, closeSize, kWhite);
  // The cross is the font's X, scaled to the button: a size of 54 gives 6-pixel dots, so a 30 x 42
  // glyph centred in the square.
  const float xp = std::floor(closeSize / 8);
  Text("X", closeX + (closeSize - 5 * xp) / 2, closeY + (closeSize - 7 * xp) / 2, xp, 0x000000FF);
}

}  // namespace plat::sdk::mobileads
