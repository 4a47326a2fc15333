#include "platform/render/screen/screen_pointer.h"

#include "platform/app/engine.h"
#include "platform/render/screen/screen_layer.h"

namespace plat {

void ScreenPointerHandler::Awake() {
  // A layer made later finds the handlers already in the scene itself.
  if (Engine* engine = Engine::Current())
    if (auto* layer = engine->findModule<ScreenLayer>()) layer->Track(*this);
}

}  // namespace plat
