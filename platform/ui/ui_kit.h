#pragma once
// The UI kit's state for one engine run: the loaded packages, the extension classes registered
// for package items, the string table, the settings (UIConfig), the shared markup parser, the
// kit's timers and tweens, its sound player and request log, the objects that tick, and the last
// frame's draw counts.
// It is an engine module, made on first use and destroyed with the engine, so the next engine
// in the same process (tests, tools, the level checker) starts with none of it. The kit's
// static facades (UIPackage::AddPackage, GTween::To..., Timers::inst(), StringTable, UISound,
// UBBParser::inst()) keep their names and reach the running engine's kit through Get().
//
// What stays process-wide is code, not run state: the kinds of object a package may describe
// (graph, text, image, loader, list, component, button) are the factory's own switch, the
// markup's entity table and the eases are constants.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/module.h"
#include "platform/core/handle.h"
#include "platform/tween/tween.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/object_factory.h"
#include "platform/ui/timers.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_sound.h"

namespace plat {
class AudioSource;
}

namespace plat::ui {

class UIPackage;
class UBBParser;
class Tickable;

class UIKit : public Module {
 public:
  UIKit();
  ~UIKit() override;

  // The kit of the running engine, made on first use. Without an engine (fuzzing the package
  // reader, tools that only read packages) a detached kit that lasts for the process stands in;
  // it never mixes with an engine's.
  static UIKit& Get();

  std::vector<std::unique_ptr<UIPackage>> packages;              // in load order
  std::map<std::string, UIObjectFactory::Creator> extensions;    // by item URL
  std::map<std::string, std::string> strings;                    // "itemUrl#elementId" -> text
  std::unique_ptr<UBBParser> ubbParser;
  Timers timers;
  std::vector<Tween> tweens;                                     // made by GTween
  struct Sound {
    UISound::Player player;
    std::vector<UISound::Request> requests;  // the last 256
    Handle<AudioSource> source;              // the kit's own one-shot player
  } sound;
  UIConfig config;
  DrawStats drawStats;
  std::vector<CapturedQuad>* drawCapture = nullptr;
  std::vector<Tickable*> ticking;  // null where one stopped during a tick
  bool ending = false;             // the engine is taking the root down; its scene is gone
};

}  // namespace plat::ui
