// The curve chart, drawn with SDL's software renderer on a surface and saved as PNG by the engine's image files,
// its labels set in Noto Sans through SDL_ttf.
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/render/text/font_locator.h"
#include "platform/util/image_file.h"
#include "tools/level_checker/curve.h"

namespace tangent::checker {

namespace {

constexpr int kWidth = 1200, kHeight = 640;
// The margins leave a plot of 1020 x 490 pixels, with the labels around it.
constexpr int kLeft = 90, kRight = 90, kTop = 70, kBottom = 80;
constexpr SDL_Color kInk{40, 44, 52, 255}, kGrid{222, 226, 232, 255}, kBar{92, 141, 214, 255}, kBarFault{214, 84, 72, 255},
                    kWindow{236, 150, 40, 255}, kLimit{236, 150, 40, 150};

// Owns its three handles and frees the renderer before the surface it draws on. Null handles are
// skipped, so a canvas that was only partly set up can be destroyed too.
struct Canvas {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  TTF_Font* font = nullptr;
  ~Canvas() {
    if (font) TTF_CloseFont(font);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
  void Colour(SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
  }
  void Fill(SDL_Color c, int x, int y, int w, int h) {
    Colour(c);
    SDL_Rect r{x, y, w, h};
    SDL_RenderFillRect(renderer, &r);
  }
  // A line `thick` pixels wide, drawn as offset copies (the software renderer draws 1 px lines).
  void Line(SDL_Color c, float x0, float y0, float x1, float y1, int thick = 1) {
    Colour(c);
    // Copies shifted in y thicken flat lines, copies shifted in x steep ones. The halves are whole
    // numbers, so a `thick` of 2 gives offsets -1 to 1, the same as 3.
    for (int d = -(thick / 2); d <= thick / 2; ++d) {
      SDL_RenderDrawLineF(renderer, x0, y0 + d, x1, y1 + d);
      SDL_RenderDrawLineF(renderer, x0 + d, y0, x1 + d, y1);
    }
  }
  void Dashed(SDL_Color c, float x0, float x1, float y) {
    // A 7-pixel dash starts every 12 pixels, and the last one is cut at x1.
    for (float x = x0; x < x1; x += 12) Line(c, x, y, std::min(x + 7, x1), y, 2);
  }
  // `align` -1 left, 0 centre, 1 right of x; y is the text's middle.
  void Text(const std::string& text, int x, int y, int align, SDL_Color c = kInk) {
    // Without a font the chart is still drawn, just without its labels.
    if (!font) return;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!s) return;
    // align + 1 counts half widths: a text 100 pixels wide starts at x, x - 50 or x - 100.
    SDL_Rect at{x - (align + 1) * s->w / 2, y - s->h / 2, s->w, s->h};
    if (SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s)) {
      SDL_RenderCopy(renderer, t, nullptr, &at);
      SDL_DestroyTexture(t);
    }
    SDL_FreeSurface(s);
  }
};

// The smallest of 1, 2 or 5 times a power of ten that makes about `ticks` steps up to `top`.
double Step(double top, int ticks) {
  // `top` must be above zero for the logarithm. With 80 and 6 ticks raw is 13.3 and p is 10, so 1
  // * p is too small and the step becomes 20.
  const double raw = top / ticks, p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * p >= raw) return m * p;
  // 10 * p is above raw by construction, so only rounding could lead here.
  return 10 * p;
}

std::string Number(double v) {
  char s[32];
  // Whole numbers lose their decimal: 20 is shown as "20", 0.2 as "0.2".
  std::snprintf(s, sizeof s, v == std::floor(v) ? "%.0f" : "%.1f", v);
  return s;
}

}  // namespace

bool WriteCurveChart(const std::vector<MapVerdict>& verdicts, const CurveRules& rules, const std::string& path, std::string& why) {
  if (verdicts.empty()) {
    why = "no maps to draw";
    return false;
  }
  // SDL_ttf counts its initialisations: this one is undone when the chart is drawn (after the
  // canvas has closed its font).
  struct Ttf {
    bool on = TTF_Init() == 0;
    ~Ttf() {
      if (on) TTF_Quit();
    }
  } ttf;
  Canvas cv;
  cv.surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  // A missing surface also ends as a null renderer, so one test below covers both failures.
  cv.renderer = cv.surface ? SDL_CreateSoftwareRenderer(cv.surface) : nullptr;
  if (!cv.renderer) {
    why = std::string("no software renderer: ") + SDL_GetError();
    return false;
  }
  // Needed for kLimit, whose alpha of 150 lets what lies under the dashes show through.
  SDL_SetRenderDrawBlendMode(cv.renderer, SDL_BLENDMODE_BLEND);
  if (auto face = plat::text::LocateFontFamily("Noto Sans", false, false); ttf.on && face)
    cv.font = TTF_OpenFontIndex(face->path.c_str(), 17, face->faceIndex);

  std::set<int> faulted;
  // Skips the four characters of "map "; atoi stops at the colon, so "map 7: ..." gives 7. A map
  // with several faults enters the set once.
  for (const std::string& f : CurveFaults(verdicts, rules)) faulted.insert(std::atoi(f.c_str() + 4));  // "map N: ..."
  // The starting values keep both scales above zero, even if every difficulty is 0, and leave room
  // above the early maps' floor.
  double topDifficulty = 1, topWindow = rules.minWindowEarly + 1;
  for (const MapVerdict& v : verdicts) {
    topDifficulty = std::max(topDifficulty, v.difficulty);
    topWindow = std::max(topWindow, v.narrowestWindow);
  }
  const double dStep = Step(topDifficulty, 6), wStep = Step(topWindow, 6);
  // Rounds the top up to a whole step, so the highest label sits on the plot's upper edge: 85 with
  // a step of 20 becomes 100.
  topDifficulty = std::ceil(topDifficulty / dStep) * dStep;
  topWindow = std::ceil(topWindow / wStep) * wStep;
  const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom, bottom = kTop + plotH;
  // y grows downwards: 0 lies at 560 and the top of the scale at 70, so 40 on a scale to 80 lands
  // at 315.
  auto yD = [&](double d) { return static_cast<float>(bottom - d / topDifficulty * plotH); };
  // The cap is for rules.minWindow, which topWindow does not take into account: a floor above the
  // scale is drawn at its upper edge.
  auto yW = [&](double w) { return static_cast<float>(bottom - std::min(w, topWindow) / topWindow * plotH); };
  const float slot = static_cast<float>(plotW) / static_cast<float>(verdicts.size());
  // Eight maps get slots of 127.5 pixels, the first centred at 153.75.
  auto xMid = [&](std::size_t i) { return kLeft + slot * (static_cast<float>(i) + 0.5f); };

  cv.Fill({255, 255, 255, 255}, 0, 0, kWidth, kHeight);
  // The small allowance keeps the last line when added steps such as 0.2 overshoot the top by a
  // rounding error.
  for (double d = 0; d <= topDifficulty + 1e-9; d += dStep) {
    cv.Line(kGrid, kLeft, yD(d), kLeft + plotW, yD(d));
    cv.Text(Number(d), kLeft - 10, static_cast<int>(yD(d)), 1, kBar);
  }
  for (double w = 0; w <= topWindow + 1e-9; w += wStep) cv.Text(Number(w), kLeft + plotW + 10, static_cast<int>(yW(w)), -1, kWindow);
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    const MapVerdict& v = verdicts[i];
    const int barW = static_cast<int>(slot * 0.6f), x = static_cast<int>(xMid(i)) - barW / 2, top = static_cast<int>(yD(v.difficulty));
    cv.Fill(faulted.count(v.map) ? kBarFault : kBar, x, top, barW, bottom - top);
    cv.Text(std::to_string(v.map), static_cast<int>(xMid(i)), bottom + 18, 0);
  }
  // The windows' floors: the early maps' higher one under their slots, the general one after.
  const float earlyEnd = kLeft + slot * static_cast<float>(std::min<std::size_t>(rules.earlyMaps, verdicts.size()));
  // With eight maps and five early ones the floor changes at x = 727.5, between the slots of maps
  // 5 and 6.
  cv.Dashed(kLimit, kLeft, earlyEnd, yW(rules.minWindowEarly));
  cv.Dashed(kLimit, earlyEnd, kLeft + plotW, yW(rules.minWindow));
  // Written as i + 1 < size, so a single map draws no line.
  for (std::size_t i = 0; i + 1 < verdicts.size(); ++i)
    cv.Line(kWindow, xMid(i), yW(verdicts[i].narrowestWindow), xMid(i + 1), yW(verdicts[i + 1].narrowestWindow), 3);
  // Drawn after the line so that the 11-pixel markers lie on top of it.
  for (std::size_t i = 0; i < verdicts.size(); ++i)
    cv.Fill(kWindow, static_cast<int>(xMid(i)) - 5, static_cast<int>(yW(verdicts[i].narrowestWindow)) - 5, 11, 11);
  cv.Line(kInk, kLeft, bottom, kLeft + plotW, bottom, 2);

  cv.Text("Difficulty and narrowest release window per map (level checker, easiest route)", kWidth / 2, 28, 0);
  cv.Text("difficulty", 20, kTop - 28, -1, kBar);
  cv.Text("narrowest window, frames at 60/s", kWidth - 20, kTop - 28, 1, kWindow);
  cv.Text("map", kWidth / 2, kHeight - 30, 0);
  cv.Text(faulted.empty() ? "every map keeps the curve's rules" : "red: a map that breaks a rule", kLeft, kHeight - 30, -1,
          faulted.empty() ? kInk : kBarFault);

  // SDL may hold draw calls in a queue; presenting carries them out, so the surface has the whole
  // picture before it is saved.
  SDL_RenderPresent(cv.renderer);
  std::string error;
  if (!plat::ImageFile::SavePng(cv.surface, path, error)) {
    why = "cannot write " + path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace tangent::checker
