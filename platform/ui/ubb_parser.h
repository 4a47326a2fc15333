#pragma once
// The bracket-tag markup of texts ("[b]bold[/b] [size=24]big[/size] [color=#FF0000]red[/color]").
// The parser turns it into the kit's rich-text elements (<b>, <i>, <u>, <font size= color=
// face=>, <a href=>, <img src=>, <br>), which rich text fields lay out. Each tag has a handler
// that returns the replacement for its opening and for its closing tag; the game adds its own
// (a "br" handler returning "<br>" for the opening tag and "" for the closing one gives line
// breaks). Unknown tags stay in the text as written. Text outside tags is escaped, so a "<"
// in a text is shown, never read as an element.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace plat::ui {

class UBBParser {
 public:
  // tagName as written (lower case in the table), end: a closing tag, attr: after "=".
  using TagHandler = std::function<std::string(const std::string& tagName, bool end, const std::string& attr)>;

  UBBParser();
  virtual ~UBBParser() = default;
  UBBParser(const UBBParser&) = delete;  // handlers hold the parser they belong to
  UBBParser& operator=(const UBBParser&) = delete;

  std::map<std::string, TagHandler> handlers;
  int defaultImgWidth = 0, defaultImgHeight = 0;  // 0: the image's own size

  std::string Parse(std::string_view text);
  // For handlers: the text from the current position up to the next tag; `remove` consumes it
  // (an [img]url[/img] handler reads its url this way).
  std::string GetTagText(bool remove);

  // The shared parser that text fields use in this engine run; the game may install its own.
  static UBBParser& inst();
  static void SetInstance(std::unique_ptr<UBBParser> parser);

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Escapes &, < and > for the rich-text elements.
std::string EscapeRichText(std::string_view text);

}  // namespace plat::ui
