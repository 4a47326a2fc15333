#pragma once
// GTextField: text in a font, size and colour, aligned in its rectangle, optionally sizing
// itself to the text, optionally reading bracket-tag markup (ubbEnabled). The layout and the
// text images are made once per change, never per frame.
#include <string>

#include "platform/render/text/text_renderer.h"
#include "platform/ui/gobject.h"
#include "platform/ui/rich_text.h"

namespace plat::ui {

enum class AutoSizeType { None, Both, Height };
enum class VertAlign { Top, Middle, Bottom };

class GTextField : public GObject {
 public:
  GTextField();

  const std::string& text() const { return text_; }
  virtual void SetText(const std::string& text);
  // "" uses UIConfig::Get().defaultFont.
  void SetFont(const std::string& font) { Change(font_, font); }
  const std::string& font() const { return font_; }
  void SetFontSize(int size) { Change(fontSize_, size); }
  int fontSize() const { return fontSize_; }
  void SetColor(Color c) { color_ = c; }  // a tint: no new layout
  Color color() const { return color_; }
  void SetAlign(TextAlign a) { Change(align_, a); }
  TextAlign align() const { return align_; }
  void SetVerticalAlign(VertAlign a) { valign_ = a; }
  void SetAutoSize(AutoSizeType a) { Change(autoSize_, a); }
  AutoSizeType autoSize() const { return autoSize_; }
  void SetUbbEnabled(bool on) { Change(ubb_, on); }
  bool ubbEnabled() const { return ubb_; }
  void SetSingleLine(bool on) { Change(singleLine_, on); }
  void SetLineSpacing(float s) { Change(lineSpacing_, s); }
  void SetStyle(bool bold, bool italic, bool underline);

  // The laid-out text (made now if it changed). Needs a running engine for text images.
  const TextLayout& layout();
  int lineCount() { return layout().lineCount; }
  Vec2 textSize() { const auto& l = layout(); return {l.width, l.height}; }

 protected:
  void Draw(const DrawContext& ctx) override;
  void OnSizeChanged() override;
  // Rich text fields read the kit's elements directly.
  virtual std::vector<RichRun> Runs(const TextFormat& format) const;

  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }
  void Invalidate();

 private:
  std::string text_;
  std::string font_;
  int fontSize_ = 24;
  Color color_ = Color::Black();
  TextAlign align_ = TextAlign::Left;
  VertAlign valign_ = VertAlign::Top;
  AutoSizeType autoSize_ = AutoSizeType::Both;
  bool ubb_ = false, singleLine_ = false, bold_ = false, italic_ = false, underline_ = false;
  float lineSpacing_ = 1.0f;
  bool dirty_ = true, sizing_ = false;
  float laidOutWidth_ = -1;
  TextLayout layout_;
};

// A text field that reads rich-text elements (<b>, <font ...>, <br>, <img ...>, <a ...>) and,
// when ubbEnabled, bracket-tag markup first.
class GRichTextField : public GTextField {
 public:
  GRichTextField();
  // The link under a point in local coordinates, or "".
  std::string LinkAt(Vec2 local);
  // A click on a link ([url=...] or <a href=...>): ctx.data points to the href (std::string).
  EventListener onClickLink;
  void HandleClick(EventContext& ctx) override;

 protected:
  std::vector<RichRun> Runs(const TextFormat& format) const override;
};

}  // namespace plat::ui
