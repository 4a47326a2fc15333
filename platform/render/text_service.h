#pragma once
// The engine's one text renderer, made on first use over the engine's SDL renderer and gone
// with the engine (before the renderer it draws with).
#include <memory>

#include "platform/core/module.h"
#include "platform/render/text/text_renderer.h"

namespace plat {

class TextService : public Module {
 public:
  static constexpr const char* kMissingMessage =
      "No text service: text is drawn by a running engine; make a plat::Engine first.";
  static TextRenderer& Get();
  TextRenderer& renderer();

 private:
  std::unique_ptr<TextRenderer> renderer_;
};

}  // namespace plat
