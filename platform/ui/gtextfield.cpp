/*
 * Lays text out lazily and draws the result: setters mark the layout dirty, and layout() rebuilds
 * it on the next call made while an engine runs. Fields that size themselves are rebuilt at once,
 * so their size is right as soon as a setter returns. Runs() turns the text into styled runs and
 * is the step the rich field replaces. Drawing and link lookup both go through layout(), so they
 * work on the same pieces.
 */
#include "platform/ui/gtextfield.h"

#include "platform/app/engine.h"
#include "platform/render/text_service.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/ubb_parser.h"
#include "platform/ui/ui_config.h"

namespace plat::ui {

GTextField::GTextField() { SetTouchable(false); }

void GTextField::SetText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  Invalidate();
}

void GTextField::SetStyle(bool bold, bool italic, bool underline) {
  if (bold == bold_ && italic == italic_ && underline == underline_) return;
  bold_ = bold, italic_ = italic, underline_ = underline;
  Invalidate();
}

void GTextField::Invalidate() {
  dirty_ = true;
  if (autoSize_ != AutoSizeType::None && Engine::Current()) layout();  // the size is known at once
}

void GTextField::OnSizeChanged() {
  // Height alone does not affect line breaks, so only a new width counts; sizing_ masks the
  // resizes that layout() makes itself.
  if (!sizing_ && autoSize_ != AutoSizeType::Both && width() != laidOutWidth_) dirty_ = true;
}

std::vector<RichRun> GTextField::Runs(const TextFormat& format) const {
  if (ubb_) return ParseRichText(UBBParser::inst().Parse(text_), format);
  RichRun run;
  run.text = text_;
  run.format = format;
  return {run};
}

const TextLayout& GTextField::layout() {
  // Without an engine the old layout is returned and dirty_ stays set, so a later call catches up.
  if (!dirty_ || !Engine::Current()) return layout_;
  dirty_ = false;
  TextFormat format;
  format.style.font = font_.empty() ? UIConfig::Get().defaultFont : font_;
  format.style.size = fontSize_;
  format.style.bold = bold_, format.style.italic = italic_, format.style.underline = underline_;
  format.color = Color::White();  // the field's colour tints at draw time; runs may set their own
  std::vector<RichRun> runs = Runs(format);
  if (singleLine_)
    for (RichRun& r : runs)
      if (r.lineBreak) {
        r.lineBreak = false;
        r.text = " ";
      }
  bool wrap = autoSize_ != AutoSizeType::Both && !singleLine_;
  TextRenderer& text = TextService::Get();
  layout_ = LayoutRuns(text, runs, wrap ? width() : 0, autoSize_ == AutoSizeType::Both ? 0 : width(), align_, lineSpacing_);
  if (autoSize_ == AutoSizeType::Both) {
    // Lines align within the widest one.
    layout_ = LayoutRuns(text, runs, 0, layout_.width, align_, lineSpacing_);
  }
  laidOutWidth_ = width();
  sizing_ = true;
  if (autoSize_ == AutoSizeType::Both) SetSize(layout_.width, layout_.height);
  else if (autoSize_ == AutoSizeType::Height) SetSize(width(), layout_.height);
  sizing_ = false;
  // Read again because SetSize may have changed the width; OnSizeChanged compares with this final
  // value.
  laidOutWidth_ = width();
  return layout_;
}

void GTextField::Draw(const DrawContext& ctx) {
  const TextLayout& l = layout();
  // In a field 100 high, text 40 high moves down 30 for Middle and 60 for Bottom. Taller text gets
  // a negative offset.
  float dy = valign_ == VertAlign::Top ? 0 : (height() - l.height) * (valign_ == VertAlign::Middle ? 0.5f : 1.0f);
  for (const TextPiece& p : l.pieces) {
    Rect r{p.rect.x, p.rect.y + dy, p.rect.w, p.rect.h};
    // Pictures are never tinted. A run with its own colour keeps it but takes the field's alpha.
    if (p.picture) DrawTexture(ctx, *p.picture, r, Color::White());
    else if (p.image.texture) DrawTexture(ctx, *p.image.texture, r, p.ownColor ? p.color.WithAlpha(color_.a) : color_);
  }
}

GRichTextField::GRichTextField() {
  SetAutoSize(AutoSizeType::None);
  SetTouchable(true);  // links take clicks
}

std::vector<RichRun> GRichTextField::Runs(const TextFormat& format) const {
  return ParseRichText(ubbEnabled() ? UBBParser::inst().Parse(text()) : text(), format);
}

std::string GRichTextField::LinkAt(Vec2 local) {
  for (const TextPiece& p : layout().pieces)
    if (!p.link.empty() && p.rect.Contains(local)) return p.link;
  return {};
}

void GRichTextField::HandleClick(EventContext& ctx) {
  std::string link = LinkAt(GlobalToLocal(ctx.stagePosition));
  if (link.empty()) return;
  EventContext linkCtx = ctx;
  // Points at a local string, so a listener must copy the href to keep it.
  linkCtx.data = &link;
  onClickLink(linkCtx);
}

}  // namespace plat::ui
