#pragma once
// The retained-mode UI kit (namespace plat::ui), in one include.
//
// What it guarantees:
// - One stage root (GRoot, an engine module) that outlives scene loads, draws over the scene
//   and takes the pointer first: a press that hits a touchable object never reaches the scene.
//   The interface is designed 640 units high and drawn at window height / 640.
// - Objects (GObject and its kinds) keep their state until it changes: text is laid out and
//   its images made once per change, relations follow size changes as they happen, and an
//   idle interface costs a walk of its tree per frame and nothing else.
// - Windows (Window) show, initialise and hide in a fixed order: the first show loads the UI
//   sources, then OnInit, then DoShowAnimation; leaving the stage runs OnHide.
// - Packages (UIPackage, PACKAGE_FORMAT.md) are data: a broken one is refused with an error
//   that names its path and reason, and a description that would never finish stops. Their
//   entry transitions (autoPlay) run each time their component reaches the stage; bindings
//   find children with BindChild, which reports a child of the wrong kind as a package error.
// - Nothing throws; refusals are logged with "@" and the class name.
// - Main thread only.
#include "platform/ui/controller.h"
#include "platform/ui/gbutton.h"
#include "platform/ui/gcomponent.h"
#include "platform/ui/ggraph.h"
#include "platform/ui/gimage.h"
#include "platform/ui/glist.h"
#include "platform/ui/gloader.h"
#include "platform/ui/gobject.h"
#include "platform/ui/groot.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/gtween.h"
#include "platform/ui/object_factory.h"
#include "platform/ui/string_table.h"
#include "platform/ui/timers.h"
#include "platform/ui/transition.h"
#include "platform/ui/ubb_parser.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_package.h"
#include "platform/ui/ui_sound.h"
#include "platform/ui/ui_textures.h"
#include "platform/ui/window.h"
