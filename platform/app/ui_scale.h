#pragma once
// The interface is designed 1136 x 640. It scales with the window's height, or with its width
// when the window is narrower than the design (4:3, a portrait phone), so the design always fits
// whole; the spare room goes to the sides of a wide window and above and below a narrow one.
#include <algorithm>

namespace plat {

inline constexpr float kDesignWidth = 1136, kDesignHeight = 640;

inline float UiScale(float width, float height) {
  if (width <= 0 || height <= 0) return 1;
  return std::min(height / kDesignHeight, width / kDesignWidth);
}

}  // namespace plat
