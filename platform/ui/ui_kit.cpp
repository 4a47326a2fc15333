#include "platform/ui/ui_kit.h"

#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/ticker.h"
#include "platform/ui/ubb_parser.h"
#include "platform/ui/ui_package.h"

namespace plat::ui {

UIKit::UIKit() : ubbParser(std::make_unique<UBBParser>()) {}

UIKit::~UIKit() {
  // Objects that still tick outlive this run's list: they stop ticking rather than point into it.
  for (Tickable* t : ticking)
    if (t) t->Detach();
}

UIKit& UIKit::Get() {
  if (Engine* engine = Engine::Current()) return engine->module<UIKit>();
  static UIKit detached;
  return detached;
}

UIConfig& UIConfig::Get() { return UIKit::Get().config; }

}  // namespace plat::ui
