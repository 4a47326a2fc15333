/*
 * Get() needs a current engine; the SDL renderer is read once, when the first call builds the text
 * renderer.
 */
#include "platform/render/text_service.h"

#include "platform/app/engine.h"

namespace plat {

TextRenderer& TextService::Get() { return Engine::CurrentModule<TextService>().renderer(); }

TextRenderer& TextService::renderer() {
  if (!renderer_) renderer_ = std::make_unique<TextRenderer>(Engine::Current()->graphics().renderer());
  return *renderer_;
}

}  // namespace plat
