#pragma once
// Draws the stand-in's test ads straight onto the frame's renderer, with a small built-in block
// font: the SDK stand-in uses no other module of the engine (no text service, no UI kit), as a
// real SDK draws its ads with its own views.
#include <string_view>

#include "platform/app/render_context.h"

namespace plat::sdk::mobileads {

class TestAdPainter {
 public:
  explicit TestAdPainter(RenderContext& ctx) : ctx_(ctx) {}

  // A full-width strip `height` design units high, at the bottom (or the top).
  void Banner(bool bottom, int height);
  // A native ad in window pixels.
  void Native(int x, int y, int w, int h);
  // The whole window: the ad's kind, its countdown (or "REWARD EARNED"), the close button at
  // (closeX, closeY), `closeSize` pixels square.
  void FullScreen(std::string_view kind, double secondsLeft, bool rewardEarned, float closeX, float closeY, float closeSize);

  // Block-font text: `pixel` is the size of one dot; the glyphs are 5 x 7 dots with one between.
  void Text(std::string_view text, float x, float y, float pixel, unsigned rgba);
  static float TextWidth(std::string_view text, float pixel) { return static_cast<float>(text.size()) * 6 * pixel; }

 private:
  void Fill(float x, float y, float w, float h, unsigned rgba);
  RenderContext& ctx_;
};

}  // namespace plat::sdk::mobileads
