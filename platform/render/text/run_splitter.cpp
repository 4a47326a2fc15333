#include "platform/render/text/run_splitter.h"

#include <algorithm>

namespace plat::text {
namespace {

enum class Direction { L, R };

Direction ParagraphDirection(int level) { return level % 2 ? Direction::R : Direction::L; }

// Picks a font for every code point; -1 where none draws it.
std::vector<int> AssignFonts(std::span<const char32_t> text, std::vector<Script>& script, int fontCount,
                             const GlyphCoverage& covers) {
  const std::size_t n = text.size();
  std::vector<int> font(n, -1);
  auto firstCovering = [&](char32_t c) {
    for (int f = 0; f < fontCount; ++f)
      if (covers(f, c)) return f;
    return -1;
  };
  auto keepsBaseFont = [&](std::size_t k) {
    return k > 0 && ExtendsCluster(text[k]) && font[k - 1] >= 0 && covers(font[k - 1], text[k]);
  };

  // The first font that draws every letter of [first, last), or -1.
  auto fontForAll = [&](std::size_t first, std::size_t last) {
    for (int f = 0; f < fontCount; ++f) {
      bool all = true;
      for (std::size_t k = first; k < last && all; ++k) all = script[k] == Script::Common || covers(f, text[k]);
      if (all) return f;
    }
    return -1;
  };
  auto fill = [&](std::size_t first, std::size_t last, int f) {
    for (std::size_t k = first; k < last; ++k)
      if (script[k] != Script::Common) font[k] = f;
  };

  // A stretch of one script (its letters and whatever spaces and punctuation lie between
  // them) in one font where a font draws all of it; else each word in one font; else each
  // character on its own.
  for (std::size_t i = 0; i < n;) {
    if (script[i] == Script::Common) { ++i; continue; }
    std::size_t end = i + 1;
    for (std::size_t k = i + 1; k < n && (script[k] == script[i] || script[k] == Script::Common); ++k)
      if (script[k] == script[i]) end = k + 1;
    if (int f = fontForAll(i, end); f >= 0) {
      fill(i, end, f);
    } else {
      for (std::size_t w = i; w < end;) {
        if (script[w] == Script::Common) { ++w; continue; }
        std::size_t wordEnd = w;
        while (wordEnd < end && script[wordEnd] != Script::Common) ++wordEnd;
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
    if (script[i] != Script::Common) { ++i; continue; }
    std::size_t j = i;
    while (j < n && script[j] == Script::Common) ++j;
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

std::vector<int> ResolveLevels(std::span<const char32_t> text, int paragraphLevel) {
  const std::size_t n = text.size();
  const Direction paragraph = ParagraphDirection(paragraphLevel);
  std::vector<BidiClass> cls(n);
  for (std::size_t k = 0; k < n; ++k) {
    cls[k] = BidiClassOf(text[k]);
    if (cls[k] == BidiClass::NSM)  // a mark reads like the character it sits on
      cls[k] = k > 0 ? cls[k - 1] : (paragraph == Direction::R ? BidiClass::R : BidiClass::L);
  }
  // Digits after left-to-right text (or at the start of a left-to-right paragraph) simply
  // belong to it; other digits form a left-to-right island inside right-to-left text.
  Direction lastStrong = paragraph;
  for (std::size_t k = 0; k < n; ++k) {
    if (cls[k] == BidiClass::L) lastStrong = Direction::L;
    else if (cls[k] == BidiClass::R) lastStrong = Direction::R;
    else if (cls[k] == BidiClass::EN && lastStrong == Direction::L && text[k] <= '9') cls[k] = BidiClass::L;
  }
  const int levelL = paragraphLevel % 2 ? paragraphLevel + 1 : paragraphLevel;
  const int levelR = paragraphLevel % 2 ? paragraphLevel : paragraphLevel + 1;
  const int levelNumber = levelR + (levelR % 2);  // the even level above the right-to-left one
  auto directionOf = [](BidiClass c) { return c == BidiClass::L ? Direction::L : Direction::R; };

  std::vector<int> level(n, paragraphLevel);
  for (std::size_t i = 0; i < n;) {
    if (cls[i] != BidiClass::N) {
      level[i] = cls[i] == BidiClass::L ? levelL : cls[i] == BidiClass::R ? levelR : levelNumber;
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < n && cls[j] == BidiClass::N) ++j;
    const Direction left = i > 0 ? directionOf(cls[i - 1]) : paragraph;
    const Direction right = j < n ? directionOf(cls[j]) : paragraph;
    const int resolved = left != right ? paragraphLevel : left == Direction::L ? levelL : levelR;
    std::fill(level.begin() + i, level.begin() + j, resolved);
    i = j;
  }
  for (std::size_t k = n; k > 0 && IsLineSpace(text[k - 1]); --k) level[k - 1] = paragraphLevel;
  return level;
}

}  // namespace

int ParagraphLevel(std::span<const char32_t> text) {
  for (char32_t c : text) {
    const BidiClass cls = BidiClassOf(c);
    if (cls == BidiClass::L) return 0;
    if (cls == BidiClass::R) return 1;
  }
  return 0;
}

std::vector<Run> SplitIntoRuns(std::span<const char32_t> text, int fontCount, const GlyphCoverage& covers,
                               int paragraphLevel, std::vector<char32_t>* missing) {
  const std::size_t n = text.size();
  if (n == 0) return {};
  if (paragraphLevel < 0) paragraphLevel = ParagraphLevel(text);

  std::vector<Script> script(n);
  for (std::size_t k = 0; k < n; ++k) {
    script[k] = ScriptOf(text[k]);
    if (script[k] == Script::Inherited) script[k] = k > 0 ? script[k - 1] : Script::Common;
  }
  std::vector<int> font = AssignFonts(text, script, fontCount, covers);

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
    if (script[k] == Script::Common && font[k] == font[k - 1]) script[k] = script[k - 1];
  for (std::size_t k = n - 1; k > 0; --k)
    if (script[k - 1] == Script::Common && font[k - 1] == font[k]) script[k - 1] = script[k];

  const std::vector<int> level = ResolveLevels(text, paragraphLevel);

  std::vector<Run> runs;
  for (std::size_t k = 0; k < n; ++k) {
    if (!runs.empty() && runs.back().font == font[k] && runs.back().level == level[k] &&
        runs.back().script == script[k]) {
      runs.back().last = k + 1;
    } else {
      runs.push_back(Run{k, k + 1, font[k], script[k], level[k]});
    }
  }
  return runs;
}

std::vector<std::size_t> VisualOrder(const std::vector<Run>& runs) {
  std::vector<std::size_t> order(runs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (runs.empty()) return order;
  int highest = 0, lowestOdd = 1 << 30;
  for (const Run& r : runs) {
    highest = std::max(highest, r.level);
    if (r.level % 2) lowestOdd = std::min(lowestOdd, r.level);
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (std::size_t i = 0; i < order.size();) {
      if (runs[order[i]].level < level) { ++i; continue; }
      std::size_t j = i;
      while (j < order.size() && runs[order[j]].level >= level) ++j;
      std::reverse(order.begin() + i, order.begin() + j);
      i = j;
    }
  }
  return order;
}

}  // namespace plat::text
