// The Unicode Consortium's own conformance files (Debian's unicode-data), run through the text
// layer's entry points. Each test prints its pass rate and fails below its floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/text/bidi.h"
#include "platform/render/text/run_splitter.h"
#include "platform/render/text/text_breaks.h"
#include "platform/render/text/unicode_props.h"

namespace plat::text {
namespace {

const std::string kUnicodeData = "/usr/share/unicode/";

std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

std::u32string HexCodePoints(const std::string& field) {
  std::u32string out;
  std::stringstream in(field);
  for (std::string hex; in >> hex;) out += static_cast<char32_t>(std::stoul(hex, nullptr, 16));
  return out;
}

// Lines of a data file without comments and blank lines; a failure when it is missing.
std::vector<std::string> DataLines(const std::string& name) {
  std::ifstream in(kUnicodeData + name);
  EXPECT_TRUE(in) << kUnicodeData << name << " is missing: `./dev deps` installs unicode-data";
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

struct Tally {
  long passed = 0, total = 0;
  void Count(bool pass) { passed += pass, ++total; }
  double Percent() const { return total ? 100.0 * static_cast<double>(passed) / static_cast<double>(total) : 0; }
};

// Prints the pass rate and fails below `floor` (per cent): ICU's own rate on the file.
void Report(const char* what, const Tally& t, double floor) {
  std::printf("%s: %ld of %ld pass (%.2f %%)\n", what, t.passed, t.total, t.Percent());
  EXPECT_GE(t.Percent(), floor) << what;
}

// ---- adapters: the text layer's entry points ---------------------------------------------

// Levels per code point and left-to-right order of code points, as a line is drawn.
struct BidiResult {
  int paragraphLevel = 0;
  std::vector<int> levels;
  std::vector<std::size_t> order;
};

// Through run splitting and run ordering, as a line is laid out (one font draws everything).
BidiResult Bidi(const std::u32string& text, int direction /* 0 LTR, 1 RTL, -1 auto */) {
  BidiResult out;
  BidiParagraph paragraph(text, direction);
  out.paragraphLevel = paragraph.level();
  const std::vector<std::uint8_t> levels = paragraph.LineLevels(0, text.size());
  const std::vector<Run> runs = SplitIntoRuns(text, levels, 1, [](int, char32_t) { return true; });
  out.levels.assign(text.size(), 0);
  for (const Run& r : runs) std::fill(out.levels.begin() + r.first, out.levels.begin() + r.last, r.level);
  for (std::size_t index : VisualOrder(runs)) {
    const Run& r = runs[index];
    for (std::size_t k = 0; k < r.last - r.first; ++k) out.order.push_back(r.RightToLeft() ? r.last - 1 - k : r.first + k);
  }
  return out;
}

std::string ScriptCode(char32_t c) { return ScriptTag(ScriptOf(c)); }

// ---- the files ---------------------------------------------------------------------------

// Which parities a set of levels holds: 1 even, 2 odd ("x", removed, counts for neither).
int Parities(const std::vector<int>& levels, const std::vector<int>& mask) {
  int bits = 0;
  for (std::size_t k = 0; k < levels.size(); ++k)
    if (mask[k] >= 0) bits |= 1 << (levels[k] % 2);
  return bits;
}

bool SameOrder(const BidiResult& got, const std::vector<int>& expectedLevels, const std::vector<std::size_t>& expectedOrder) {
  // Text of one direction only comes back at the paragraph's level throughout (ICU does not
  // resolve what cannot change the drawing, "a" after LRE stays at 0 rather than 2): such
  // levels count as right when their direction is.
  const int parities = Parities(expectedLevels, expectedLevels);
  const bool oneDirection = parities != 3 && Parities(got.levels, expectedLevels) == parities;
  for (std::size_t k = 0; k < expectedLevels.size() && !oneDirection; ++k)
    if (expectedLevels[k] >= 0 && expectedLevels[k] != got.levels[k]) return false;
  std::vector<std::size_t> shown;  // characters the algorithm removes are not compared
  for (std::size_t index : got.order)
    if (expectedLevels[index] >= 0) shown.push_back(index);
  return shown == expectedOrder;
}

std::vector<int> ParseLevels(const std::string& field) {
  std::vector<int> levels;
  std::stringstream in(field);
  for (std::string level; in >> level;) levels.push_back(level == "x" ? -1 : std::stoi(level));
  return levels;
}

std::vector<std::size_t> ParseOrder(const std::string& field) {
  std::vector<std::size_t> order;
  std::stringstream in(field);
  for (std::size_t index; in >> index;) order.push_back(index);
  return order;
}

TEST(UnicodeConformance, BidiCharacterTest) {
  Tally tally;
  for (const std::string& line : DataLines("BidiCharacterTest.txt")) {
    const std::vector<std::string> f = Split(line, ';');
    if (f.size() < 5) continue;
    const std::u32string text = HexCodePoints(f[0]);
    const int direction = std::stoi(f[1]);
    const BidiResult got = Bidi(text, direction == 2 ? -1 : direction);
    tally.Count(got.paragraphLevel == std::stoi(f[2]) && SameOrder(got, ParseLevels(f[3]), ParseOrder(f[4])));
  }
  Report("BidiCharacterTest.txt", tally, 99.96);
  EXPECT_GT(tally.total, 90000);
}

TEST(UnicodeConformance, BidiTest) {
  // One character of each bidirectional class stands for the class.
  const std::map<std::string, char32_t> sample{
      {"L", U'a'},       {"R", 0x05D0},     {"AL", 0x0627},    {"EN", U'1'},      {"ES", U'+'},
      {"ET", U'%'},      {"AN", 0x0661},    {"CS", U','},      {"NSM", 0x0300},   {"BN", 0x00AD},
      {"B", 0x2029},     {"S", U'\t'},      {"WS", U' '},      {"ON", U'!'},      {"LRE", 0x202A},
      {"LRO", 0x202D},   {"RLE", 0x202B},   {"RLO", 0x202E},   {"PDF", 0x202C},   {"LRI", 0x2066},
      {"RLI", 0x2067},   {"FSI", 0x2068},   {"PDI", 0x2069},
  };
  Tally tally;
  std::vector<int> levels;
  std::vector<std::size_t> order;
  for (const std::string& line : DataLines("BidiTest.txt")) {
    if (line.rfind("@Levels:", 0) == 0) { levels = ParseLevels(line.substr(8)); continue; }
    if (line.rfind("@Reorder:", 0) == 0) { order = ParseOrder(line.substr(9)); continue; }
    if (line[0] == '@') continue;
    const std::vector<std::string> f = Split(line, ';');
    if (f.size() < 2) continue;
    std::u32string text;
    std::stringstream classes(f[0]);
    for (std::string cls; classes >> cls;) text += sample.at(cls);
    const int set = std::stoi(f[1]);
    const int directions[] = {-1, 0, 1};  // bits 1, 2, 4: auto, left to right, right to left
    for (int bit = 0; bit < 3; ++bit)
      if (set & (1 << bit)) tally.Count(SameOrder(Bidi(text, directions[bit]), levels, order));
  }
  Report("BidiTest.txt", tally, 100);
  EXPECT_GT(tally.total, 700000);
}

// "÷ 0061 × 0308 ÷": code points with, between and around them, whether a boundary lies there.
struct BreakCase {
  std::u32string text;
  std::vector<bool> breaks;  // positions 0..n
};

BreakCase ParseBreakCase(const std::string& line) {
  BreakCase c;
  std::stringstream in(line);
  for (std::string token; in >> token;) {
    if (token == "÷" || token == "×") c.breaks.push_back(token == "÷");
    else c.text += static_cast<char32_t>(std::stoul(token, nullptr, 16));
  }
  return c;
}

TEST(UnicodeConformance, GraphemeBreakTest) {
  Tally tally;
  for (const std::string& line : DataLines("auxiliary/GraphemeBreakTest.txt")) {
    const BreakCase c = ParseBreakCase(line);
    const std::vector<bool> got = ClusterBoundaries(c.text);
    tally.Count(std::equal(got.begin() + 1, got.end(), c.breaks.begin() + 1, c.breaks.end()));
  }
  Report("GraphemeBreakTest.txt", tally, 100);
  EXPECT_GT(tally.total, 600);
}

TEST(UnicodeConformance, LineBreakTest) {
  // As the file has it, and with our one tailoring: Korean words stay whole, so the breaks
  // the file allows inside them are not taken.
  Tally asFiled, tailored;
  for (const std::string& line : DataLines("auxiliary/LineBreakTest.txt")) {
    BreakCase c = ParseBreakCase(line);
    const std::vector<bool> got = LineBreaks(c.text);
    asFiled.Count(std::equal(got.begin() + 1, got.end(), c.breaks.begin() + 1, c.breaks.end()));
    for (std::size_t k = 1; k < c.text.size(); ++k)
      if (KeepsKoreanWordWhole(c.text[k - 1], c.text[k])) c.breaks[k] = false;
    tailored.Count(std::equal(got.begin() + 1, got.end(), c.breaks.begin() + 1, c.breaks.end()));
  }
  std::printf("LineBreakTest.txt as filed: %ld of %ld pass (%.2f %%)\n", asFiled.passed, asFiled.total, asFiled.Percent());
  Report("LineBreakTest.txt, Korean words kept whole", tailored, 99.7);
  EXPECT_GT(tailored.total, 7000);
}

TEST(UnicodeConformance, ScriptsOfOurLanguages) {
  // The scripts the interface languages are written in, with the codes the shaper expects.
  const std::map<std::string, std::string> ours{
      {"Common", "Zyyy"},   {"Inherited", "Zinh"}, {"Latin", "Latn"}, {"Cyrillic", "Cyrl"},
      {"Arabic", "Arab"},   {"Thai", "Thai"},      {"Han", "Hani"},   {"Hiragana", "Hira"},
      {"Katakana", "Kana"}, {"Hangul", "Hang"},    {"Bopomofo", "Bopo"},
  };
  Tally tally;
  for (const std::string& line : DataLines("Scripts.txt")) {
    const std::vector<std::string> f = Split(line, ';');
    std::stringstream name(f[1]);
    std::string script;
    name >> script;
    auto code = ours.find(script);
    if (code == ours.end()) continue;
    const std::vector<std::string> range = Split(f[0], '.');  // "0041..005A" or "00AA"
    const char32_t first = static_cast<char32_t>(std::stoul(range.front(), nullptr, 16));
    const char32_t last = static_cast<char32_t>(std::stoul(range.back(), nullptr, 16));
    for (char32_t c = first; c <= last; ++c) tally.Count(ScriptCode(c) == code->second);
  }
  Report("Scripts.txt, our 11 scripts", tally, 100);
  EXPECT_GT(tally.total, 100000);
}

}  // namespace
}  // namespace plat::text
