#pragma once
// Rich text: the kit's text elements (<b>, <i>, <u>, <font size= color= face=>, <a href=>,
// <img src=>, <br>) read into runs of one format each, and the layout of runs (or of plain
// text) into positioned text images. A layout is made once per change of text, format or
// width and kept by its text field.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/text/text_renderer.h"

namespace plat::ui {

struct TextFormat {
  TextStyle style;
  Color color = Color::White();
  bool colorSet = false;  // a colour element set it; otherwise the field's colour applies
};

struct RichRun {
  std::string text;
  TextFormat format;
  std::string link;       // href of an enclosing <a>
  bool lineBreak = false;  // a <br> (text empty)
  std::string image;      // src of an <img> (text empty)
  int imageWidth = 0, imageHeight = 0;
};

// Never fails: unknown elements are dropped, unclosed ones end with the text.
std::vector<RichRun> ParseRichText(std::string_view elements, const TextFormat& base);

struct TextPiece {
  TextImage image;           // a text image (texture may be null while no renderer)
  TexturePtr picture;        // or an inline picture
  Rect rect;                 // in the field's coordinates
  Color color = Color::White();
  bool ownColor = false;  // drawn in `color` rather than the field's colour
  std::string link;
};

struct TextLayout {
  std::vector<TextPiece> pieces;
  float width = 0, height = 0;  // of the text
  int lineCount = 0;
};

// wrapWidth <= 0: no wrapping. alignWidth: the width lines are aligned in.
TextLayout LayoutRuns(TextRenderer& text, const std::vector<RichRun>& runs, float wrapWidth, float alignWidth,
                      TextAlign align, float lineSpacing);

// Colour from "#RRGGBB" or "#RRGGBBAA"; `fallback` when malformed.
Color ParseColor(std::string_view text, Color fallback);

}  // namespace plat::ui
