/*
 * Turns marked-up text into positioned pieces in two steps. ParseRichText walks the string with a
 * stack of formats and ends a run wherever a known element, a break or a picture interrupts the
 * text. LayoutRuns takes such runs, fills lines from left to right within the wrap width, then
 * stacks the lines once their baselines are known. Both keep their state in locals, so nothing
 * carries over from one call to the next.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <cstdlib>

#include "platform/render/text/text_breaks.h"
#include "platform/render/text/unicode_props.h"
#include "platform/ui/ui_package.h"
#include "platform/ui/ui_textures.h"

namespace plat::ui {
namespace {

// The stretches of a text between the places where a line may break, by ICU's rules: after
// spaces, and also between Chinese or Japanese characters and between Thai words, which are
// written without spaces. A stretch keeps the spaces that end it.
std::vector<std::string> BreakableStretches(const std::string& text) {
  // Break flags are looked up by character index, with one more entry for the end of the text,
  // while stretches are cut at byte offsets so that no multi-byte character is split. The last
  // stretch is added only if the end itself is flagged. Empty text gives no stretches.
  std::vector<text::CodePoint> cps = text::DecodeUtf8(text);
  std::vector<char32_t> values;
  values.reserve(cps.size());
  for (const text::CodePoint& c : cps) values.push_back(c.value);
  std::vector<bool> starts = text::LineBreaks(values);
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t k = 1; k <= cps.size(); ++k) {
    if (!starts[k]) continue;
    std::size_t to = k == cps.size() ? text.size() : cps[k].byte;
    out.push_back(text.substr(from, to - from));
    from = to;
  }
  return out;
}

}  // namespace

// The leading # is optional. Six digits are the colour alone; eight carry alpha in the lowest
// byte, so #FF000080 gives FF0000 with alpha 128/255, about 0.5. Another length or a non-hex
// character returns the fallback.
Color ParseColor(std::string_view t, Color fallback) {
  if (!t.empty() && t[0] == '#') t.remove_prefix(1);
  if (t.size() != 6 && t.size() != 8) return fallback;
  unsigned v = 0;
  for (char c : t) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return fallback;
    v = v * 16 + static_cast<unsigned>(d);
  }
  if (t.size() == 6) return Color::FromRgb(v);
  return Color::FromRgb(v >> 8).WithAlpha((v & 0xff) / 255.0f);
}

namespace {

struct Element {
  std::string name;
  bool end = false;
  std::vector<std::pair<std::string, std::string>> attrs;
  std::string Get(const std::string& key) const {
    for (const auto& [k, v] : attrs)
      if (k == key) return v;
    return {};
  }
};

// Takes what stands between the angle brackets. The element name is lowercased but attribute names
// keep their case, so Get finds them only as written; it returns an empty string for a missing
// one.
Element ReadElement(std::string_view body) {
  Element e;
  if (!body.empty() && body[0] == '/') {
    e.end = true;
    body.remove_prefix(1);
  }
  if (!body.empty() && body.back() == '/') body.remove_suffix(1);
  std::size_t i = 0;
  while (i < body.size() && body[i] != ' ') e.name += static_cast<char>(std::tolower(static_cast<unsigned char>(body[i++])));
  while (i < body.size()) {
    while (i < body.size() && body[i] == ' ') ++i;
    std::string key, value;
    while (i < body.size() && body[i] != '=' && body[i] != ' ') key += body[i++];
    if (i < body.size() && body[i] == '=') {
      ++i;
      // A quoted value runs to the same quote and may hold spaces; an unquoted one ends at the
      // next space.
      char quote = i < body.size() && (body[i] == '"' || body[i] == '\'') ? body[i++] : ' ';
      while (i < body.size() && body[i] != quote) value += body[i++];
      if (i < body.size()) ++i;
    }
    if (!key.empty()) e.attrs.emplace_back(std::move(key), std::move(value));
  }
  return e;
}

// Decodes in a single pass and never reads its own output again, so &amp;lt; becomes the literal
// text &lt;. An ampersand that starts none of the four names is copied as it is.
void AppendDecoded(std::string& out, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      static const std::pair<std::string_view, char> kEntities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}};
      bool done = false;
      for (auto [name, c] : kEntities)
        if (text.substr(i, name.size()) == name) {
          out += c;
          // The loop's own increment steps over the last character of the name.
          i += name.size() - 1;
          done = true;
          break;
        }
      if (done) continue;
    }
    out += text[i];
  }
}

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view s, const TextFormat& base) {
  std::vector<RichRun> runs;
  struct Level {
    std::string element;
    TextFormat format;
    std::string link;
  };
  // The bottom level holds the base format and is never popped, so stack.back() is valid
  // throughout.
  std::vector<Level> stack{{"", base, ""}};
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    RichRun run;
    run.text = std::move(pending);
    run.format = stack.back().format;
    run.link = stack.back().link;
    runs.push_back(std::move(run));
    // A moved-from string has no promised content, so it is emptied explicitly before more text is
    // gathered.
    pending.clear();
  };
  std::size_t pos = 0;
  while (pos < s.size()) {
    std::size_t lt = s.find('<', pos);
    std::size_t gt = lt == std::string_view::npos ? lt : s.find('>', lt);
    // An opening bracket that is never closed starts no element: the rest of the string, bracket
    // included, becomes text.
    if (lt == std::string_view::npos || gt == std::string_view::npos) {
      AppendDecoded(pending, s.substr(pos));
      break;
    }
    AppendDecoded(pending, s.substr(pos, lt - pos));
    pos = gt + 1;
    Element e = ReadElement(s.substr(lt + 1, gt - lt - 1));
    if (e.name == "br") {
      flush();
      RichRun br;
      br.lineBreak = true;
      br.format = stack.back().format;
      runs.push_back(std::move(br));
      continue;
    }
    if (e.name == "img") {
      if (e.end || e.Get("src").empty()) continue;
      flush();
      RichRun img;
      img.image = e.Get("src");
      img.format = stack.back().format;
      img.imageWidth = std::atoi(e.Get("width").c_str());
      img.imageHeight = std::atoi(e.Get("height").c_str());
      runs.push_back(std::move(img));
      continue;
    }
    // Unknown elements are skipped before the flush, so the text on both sides of them stays in
    // one run.
    if (e.name != "b" && e.name != "i" && e.name != "u" && e.name != "font" && e.name != "a") continue;
    // The text gathered so far belongs to the format in force before this element, so it must go
    // out before the stack changes.
    flush();
    if (e.end) {
      // Close the innermost open element of that name (and anything opened inside it).
      for (std::size_t i = stack.size(); i-- > 1;)
        if (stack[i].element == e.name) {
          // With levels base, b, i, an end of b is found at index 1 and leaves only the base,
          // dropping i too. An end without an open partner changes nothing.
          stack.resize(i);
          break;
        }
      continue;
    }
    // Starting from a copy of the enclosing level makes nested formats add up and carries a link
    // into the elements inside it.
    Level next = stack.back();
    next.element = e.name;
    if (e.name == "b") next.format.style.bold = true;
    if (e.name == "i") next.format.style.italic = true;
    if (e.name == "u") next.format.style.underline = true;
    if (e.name == "a") next.link = e.Get("href");
    if (e.name == "font") {
      // A size that is not a number reads as 0 and is raised to 1.
      if (auto size = e.Get("size"); !size.empty()) next.format.style.size = std::clamp(std::atoi(size.c_str()), 1, 1000);
      if (auto color = e.Get("color"); !color.empty()) {
        // A malformed colour keeps the enclosing one, yet still counts as set.
        next.format.color = ParseColor(color, next.format.color);
        next.format.colorSet = true;
      }
      if (auto face = e.Get("face"); !face.empty()) next.format.style.font = face;
    }
    stack.push_back(std::move(next));
  }
  flush();
  return runs;
}

namespace {

struct Line {
  std::vector<std::size_t> pieces;
  float width = 0;
  int baseline = 0;
  int emptyHeight = 0;  // height of a line with nothing on it
};

}  // namespace

// The first pass fixes each piece's x and parks its baseline in rect.y, because the line's
// baseline is known only when its last piece is in. The second pass turns that into a real y and
// applies the alignment. Lines refer to pieces by index, which stays valid while the vector grows.
TextLayout LayoutRuns(TextRenderer& text, const std::vector<RichRun>& runs, float wrapWidth, float alignWidth, TextAlign align,
                      float lineSpacing) {
  TextLayout out;
  std::vector<Line> lines(1);
  float x = 0;
  auto newLine = [&](const TextStyle& style) {
    if (lines.back().pieces.empty()) lines.back().emptyHeight = text.LineHeight(style);
    lines.back().width = x;
    lines.emplace_back();
    x = 0;
  };
  auto place = [&](TextPiece piece, int baseline) {
    piece.rect.x = x;
    piece.rect.y = static_cast<float>(baseline);  // the piece's baseline, until lines are stacked
    x += piece.rect.w;
    lines.back().baseline = std::max(lines.back().baseline, baseline);
    lines.back().pieces.push_back(out.pieces.size());
    out.pieces.push_back(std::move(piece));
  };
  auto emitText = [&](const RichRun& run, const std::string& segment) {
    if (segment.empty()) return;
    TextPiece p;
    p.image = text.Line(run.format.style, segment);
    p.rect = {0, 0, static_cast<float>(p.image.width), static_cast<float>(p.image.height)};
    p.color = run.format.color;
    p.ownColor = run.format.colorSet;
    p.link = run.link;
    // Read before the call, since the piece is moved away there.
    int baseline = p.image.baseline;
    place(std::move(p), baseline);
  };
  for (const RichRun& run : runs) {
    if (run.lineBreak) {
      newLine(run.format.style);
      continue;
    }
    if (!run.image.empty()) {
      TextPiece p;
      std::string path = run.image;
      if (path.rfind("ui://", 0) == 0) {
        const PackageItem* item = UIPackage::GetItemByURL(path);
        path = item ? item->file : "";
      }
      p.picture = LoadUITexture(path);
      // A size given on the element wins, then the picture's own, then 0; width and height are
      // decided separately.
      float w = static_cast<float>(run.imageWidth > 0 ? run.imageWidth : p.picture ? p.picture->width() : 0);
      float h = static_cast<float>(run.imageHeight > 0 ? run.imageHeight : p.picture ? p.picture->height() : 0);
      if (wrapWidth > 0 && x > 0 && x + w > wrapWidth) newLine(run.format.style);
      p.rect = {0, 0, w, h};
      // Passing the full height as the baseline makes the picture stand on the baseline of the
      // text beside it.
      place(std::move(p), static_cast<int>(h));
      continue;
    }
    std::size_t start = 0;
    while (start <= run.text.size()) {
      std::size_t nl = run.text.find('\n', start);
      std::string segment = run.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
      if (wrapWidth <= 0) {
        emitText(run, segment);
      } else {
        // Greedy wrapping at the line-break opportunities: grow the line while it fits.
        std::string current;
        for (const std::string& word : BreakableStretches(segment)) {
          std::string candidate = current + word;
          // The whole candidate is measured, added to the x that earlier runs left on this line.
          // The second condition keeps a stretch wider than the line where it is when the line is
          // still empty, since a new line would give it no more room.
          if (x + static_cast<float>(text.Measure(run.format.style, candidate)) > wrapWidth && (x > 0 || !current.empty())) {
            emitText(run, current);
            newLine(run.format.style);
            current = word;
          } else {
            current = std::move(candidate);
          }
        }
        emitText(run, current);
      }
      if (nl == std::string::npos) break;
      newLine(run.format.style);
      start = nl + 1;
    }
  }
  lines.back().width = x;
  float top = 0;
  for (Line& line : lines) {
    float height = static_cast<float>(line.emptyHeight);
    for (std::size_t i : line.pieces) {
      TextPiece& p = out.pieces[i];
      // Pieces share the line's deepest baseline: beside a picture 40 high, text with baseline 16
      // starts 24 below the line's top, and if it is 20 high the line grows to 44.
      float y = top + static_cast<float>(line.baseline) - p.rect.y;
      p.rect.y = y;
      height = std::max(height, y - top + p.rect.h);
    }
    float shift = align == TextAlign::Left ? 0 : (alignWidth - line.width) * (align == TextAlign::Center ? 0.5f : 1.0f);
    for (std::size_t i : line.pieces) out.pieces[i].rect.x += std::max(shift, 0.0f);
    out.width = std::max(out.width, line.width);
    bool last = &line == &lines.back();
    top += last ? height : height * lineSpacing;
  }
  out.height = top;
  out.lineCount = static_cast<int>(lines.size());
  return out;
}

}  // namespace plat::ui
