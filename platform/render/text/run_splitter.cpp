#include "platform/render/text/run_splitter.h"

#include <algorithm>

#include "platform/render/text/bidi.h"
#include "platform/render/text/text_breaks.h"

namespace plat::text {
namespace {

// Picks a font for every code point; -1 where none draws it.
std::vector<int> AssignFonts(std::span<const char32_t> text, const std::vector<Script>& script,
                             const std::vector<bool>& clusterStart, int fontCount, const GlyphCoverage& covers) {
  const std::size_t n = text.size();
  std::vector<int> font(n, -1);
  auto firstCovering = [&](char32_t c) {
    for (int f = 0; f < fontCount; ++f)
      if (covers(f, c)) return f;
    return -1;
  };
  auto keepsBaseFont = [&](std::size_t k) {
    return k > 0 && !clusterStart[k] && font[k - 1] >= 0 && covers(font[k - 1], text[k]);
  };

  // The first font that draws every letter of [first, last), or -1.
  auto fontForAll = [&](std::size_t first, std::size_t last) {
    for (int f = 0; f < fontCount; ++f) {
      bool all = true;
      for (std::size_t k = first; k < last && all; ++k) all = script[k] == USCRIPT_COMMON || covers(f, text[k]);
      if (all) return f;
    }
    return -1;
  };
  auto fill = [&](std::size_t first, std::size_t last, int f) {
    for (std::size_t k = first; k < last; ++k)
      if (script[k] != USCRIPT_COMMON) font[k] = f;
  };

  // A stretch of one script (its letters and whatever spaces and punctuation lie between
  // them) in one font where a font draws all of it; else each word in one font; else each
  // character on its own.
  for (std::size_t i = 0; i < n;) {
    if (script[i] == USCRIPT_COMMON) { ++i; continue; }
    std::size_t end = i + 1;
    for (std::size_t k = i + 1; k < n && (script[k] == script[i] || script[k] == USCRIPT_COMMON); ++k)
      if (script[k] == script[i]) end = k + 1;
    if (int f = fontForAll(i, end); f >= 0) {
      fill(i, end, f);
    } else {
      for (std::size_t w = i; w < end;) {
        if (script[w] == USCRIPT_COMMON) { ++w; continue; }
        std::size_t wordEnd = w;
        while (wordEnd < end && script[wordEnd] != USCRIPT_COMMON) ++wordEnd;
        if (int g = fontForAll(w, wordEnd); g >= 0) {
          fill(w, wordEnd, g);
        } else {
          for (std::size_t k = w; k < wordEnd; ++k) font[k] = keepsBaseFont(k) ? font[k - 1] : firstCovering(text[k]);
        }
        w = wordEnd;
      }
    }
    i = end;
  }

  // Spaces, punctuation, digits: the neighbours' font where it serves.
  for (std::size_t i = 0; i < n;) {
    if (script[i] != USCRIPT_COMMON) { ++i; continue; }
    std::size_t j = i;
    while (j < n && script[j] == USCRIPT_COMMON) ++j;
    const int before = i > 0 ? font[i - 1] : -1;
    const int after = j < n ? font[j] : -1;
    for (std::size_t k = i; k < j; ++k) {
      const char32_t c = text[k];
      if (keepsBaseFont(k)) font[k] = font[k - 1];
      else if (before >= 0 && covers(before, c)) font[k] = before;
      else if (after >= 0 && covers(after, c)) font[k] = after;
      else font[k] = firstCovering(c);
    }
    i = j;
  }
  return font;
}

}  // namespace

std::vector<Run> SplitIntoRuns(std::span<const char32_t> text, std::span<const std::uint8_t> levels, int fontCount,
                               const GlyphCoverage& covers, std::vector<char32_t>* missing) {
  const std::size_t n = text.size();
  if (n == 0) return {};

  std::vector<Script> script(n);
  for (std::size_t k = 0; k < n; ++k) {
    script[k] = ScriptOf(text[k]);
    if (script[k] == USCRIPT_INHERITED) script[k] = k > 0 ? script[k - 1] : USCRIPT_COMMON;
  }
  std::vector<int> font = AssignFonts(text, script, ClusterBoundaries(text), fontCount, covers);

  // Nothing draws it: keep it with its neighbour so the line stays in as few runs as possible.
  const auto firstAssigned = std::find_if(font.begin(), font.end(), [](int f) { return f >= 0; });
  const int fallback = firstAssigned != font.end() ? *firstAssigned : 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (font[k] >= 0) continue;
    if (missing && !IsDefaultIgnorable(text[k]) && !IsControl(text[k])) missing->push_back(text[k]);
    font[k] = k > 0 ? font[k - 1] : fallback;
  }

  // Neutral characters share the script of the text they are drawn with.
  for (std::size_t k = 1; k < n; ++k)
    if (script[k] == USCRIPT_COMMON && font[k] == font[k - 1]) script[k] = script[k - 1];
  for (std::size_t k = n - 1; k > 0; --k)
    if (script[k - 1] == USCRIPT_COMMON && font[k - 1] == font[k]) script[k - 1] = script[k];

  auto levelOf = [&](std::size_t k) { return k < levels.size() ? int{levels[k]} : 0; };
  std::vector<Run> runs;
  for (std::size_t k = 0; k < n; ++k) {
    if (!runs.empty() && runs.back().font == font[k] && runs.back().level == levelOf(k) &&
        runs.back().script == script[k]) {
      runs.back().last = k + 1;
    } else {
      runs.push_back(Run{k, k + 1, font[k], script[k], levelOf(k)});
    }
  }
  return runs;
}

std::vector<std::size_t> VisualOrder(const std::vector<Run>& runs) {
  std::vector<std::uint8_t> levels(runs.size());
  std::transform(runs.begin(), runs.end(), levels.begin(), [](const Run& r) { return static_cast<std::uint8_t>(r.level); });
  return VisualOrder(std::span<const std::uint8_t>(levels));
}

}  // namespace plat::text
