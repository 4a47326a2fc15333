#pragma once
// What the screen layer draws: images and text labels in their ScreenRect.
#include <string>

#include "platform/app/render_context.h"
#include "platform/render/text/text_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/component.h"

namespace plat {

class ScreenGraphic : public Component {
 public:
  Color color = Color::White();
  virtual void DrawScreen(RenderContext& ctx, const Rect& rect, float alpha) = 0;
  // Appends every value its drawing depends on besides the rectangle and opacity, so the layer
  // can tell a frame that would look the same from one that would not.
  virtual void AppendDrawKey(std::string& key) const;

 protected:
  template <class T>
  static void Append(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
};

class ScreenImage : public ScreenGraphic {
 public:
  TexturePtr texture;  // null draws a filled rectangle in color
  bool preserveAspect = false;
  void DrawScreen(RenderContext& ctx, const Rect& rect, float alpha) override;
  void AppendDrawKey(std::string& key) const override;
};

enum class VerticalAlign { Top, Middle, Bottom };

class ScreenText : public ScreenGraphic {
 public:
  std::string text;
  TextStyle style;  // size in design pixels
  TextAlign align = TextAlign::Center;
  VerticalAlign verticalAlign = VerticalAlign::Middle;
  bool wrap = false;  // wrap at the rectangle's width
  void DrawScreen(RenderContext& ctx, const Rect& rect, float alpha) override;
  void AppendDrawKey(std::string& key) const override;
};

}  // namespace plat
