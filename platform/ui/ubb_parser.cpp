/*
 * Translates bracket tags to rich-text elements in one pass. Parse moves the cursor pos_ through
 * text_, escapes the text between tags and asks the handler found by tag name for each
 * replacement. Handlers can read ahead, or move the cursor, through GetTagText. Opening and
 * closing tags are translated independently, without matching them up.
 */
#include "platform/ui/ubb_parser.h"

#include <cctype>

#include "platform/ui/ui_kit.h"

namespace plat::ui {

std::string EscapeRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

namespace {
// Attribute values are written into elements; keep them to one token.
std::string Attr(const std::string& v) {
  std::string out;
  for (char c : v)
    if (c != '<' && c != '>' && c != '"' && c != ' ') out += c;
  return out;
}
}  // namespace

UBBParser::UBBParser() {
  for (const char* simple : {"b", "i", "u"}) {
    std::string t = simple;
    handlers[t] = [t](const std::string&, bool end, const std::string&) { return end ? "</" + t + ">" : "<" + t + ">"; };
  }
  auto font = [](const char* key) {
    return [key = std::string(key)](const std::string&, bool end, const std::string& attr) -> std::string {
      return end ? "</font>" : "<font " + key + "=" + Attr(attr) + ">";
    };
  };
  handlers["size"] = font("size");
  handlers["color"] = font("color");
  handlers["font"] = font("face");
  handlers["url"] = [this](const std::string&, bool end, const std::string& attr) -> std::string {
    if (end) return "</a>";
    // Without an attribute the text after the tag is the address, and it is not consumed, so it
    // also shows as the link's label.
    return "<a href=" + Attr(attr.empty() ? GetTagText(false) : attr) + ">";
  };
  handlers["img"] = [this](const std::string&, bool end, const std::string&) -> std::string {
    if (end) return "";
    // Consumed, so the image path doesn't appear as text as well.
    std::string src = GetTagText(true);
    if (src.empty()) return "";
    std::string el = "<img src=" + Attr(src);
    // The width decides for both: a default height alone is not written.
    if (defaultImgWidth > 0) el += " width=" + std::to_string(defaultImgWidth) + " height=" + std::to_string(defaultImgHeight);
    return el + ">";
  };
}

std::string UBBParser::GetTagText(bool remove) {
  std::size_t end = text_.find('[', pos_);
  if (end == std::string_view::npos) end = text_.size();
  std::string out(text_.substr(pos_, end - pos_));
  if (remove) pos_ = end;
  return out;
}

std::string UBBParser::Parse(std::string_view text) {
  text_ = text;
  pos_ = 0;
  std::string out;
  while (pos_ < text_.size()) {
    std::size_t open = text_.find('[', pos_);
    if (open == std::string_view::npos) {
      out += EscapeRichText(text_.substr(pos_));
      break;
    }
    out += EscapeRichText(text_.substr(pos_, open - pos_));
    std::size_t close = text_.find(']', open + 1);
    std::size_t nextOpen = text_.find('[', open + 1);
    // Another opening bracket before the closing one makes this one plain text. In "[x [b]" the
    // first is copied and scanning resumes right behind it, so "[b]" is still found.
    if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
      out += '[';  // not a tag: a lone bracket
      pos_ = open + 1;
      continue;
    }
    std::string_view body = text_.substr(open + 1, close - open - 1);
    bool end = !body.empty() && body[0] == '/';
    if (end) body.remove_prefix(1);
    std::size_t eq = body.find('=');
    // Only the first "=" splits, so "url=p?a=1" gives the attribute "p?a=1"; without one, the
    // whole body is the name.
    std::string name(body.substr(0, eq));
    std::string attr = eq == std::string_view::npos ? "" : std::string(body.substr(eq + 1));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Must come before the handler runs, because GetTagText reads from pos_.
    pos_ = close + 1;
    auto it = handlers.find(name);
    if (it == handlers.end() || name.empty()) {
      out += EscapeRichText(text_.substr(open, close - open + 1));
      continue;
    }
    out += it->second(name, end, attr);
  }
  // The view refers to the caller's text, so it is not kept beyond the call.
  text_ = {};
  return out;
}

UBBParser& UBBParser::inst() { return *UIKit::Get().ubbParser; }
void UBBParser::SetInstance(std::unique_ptr<UBBParser> parser) {
  // Null is ignored because inst() dereferences the pointer unchecked. Replacing the parser
  // destroys the old one, and references to it with it.
  if (parser) UIKit::Get().ubbParser = std::move(parser);
}

}  // namespace plat::ui
