#pragma once
// GGraph: a rectangle filled with a colour (its alpha times the object's).
#include "platform/ui/gobject.h"

namespace plat::ui {

class GGraph : public GObject {
 public:
  Color color = Color::White();
  void DrawRect(float w, float h, Color fill) {
    SetSize(w, h);
    color = fill;
  }

 protected:
  void Draw(const DrawContext& ctx) override;
};

}  // namespace plat::ui
