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
// - What it holds belongs to one engine run (UIKit, ui_kit.h): packages, extensions, strings,
//   timers, tweens and sounds of one run are gone when its engine ends. Its tweens and timers
//   run on the engine's tween kit, the timers on the same timer as the engine's delayed calls.
//
// Why the scene has a screen layer too (platform/render/screen/). Both draw in design units
// over the world and take the pointer, but each does what the other cannot:
// - The screen layer is part of a scene. Its rectangles, images and labels are game objects
//   with components, made by the scene's builder: they get the component hooks (Update and
//   the rest), are reached by handles and by name, show in the state dump, are animated by
//   tweens linked to their handles, and go when the scene goes. The level
//   label, the life counter and the touch area over the play field are scene content of this
//   kind, and the pointer the interface above leaves free goes to them.
// - The UI kit is the interface that outlives scenes, made from data. Its windows and popups
//   stack on one root that survives scene loads; their content comes from package files
//   (components, controllers with gears, relations, transitions, virtual and looping lists,
//   scroll panes, bracket-tag text, translations by string table) that change without code.
//   Game objects have none of this, and a package object has no place in a scene.
// Neither is a copy of the other, so both stay; they share the engine's text, texture and
// tween code rather than each keeping its own.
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
#include "platform/ui/ui_kit.h"
#include "platform/ui/ui_package.h"
#include "platform/ui/ui_sound.h"
#include "platform/ui/ui_textures.h"
#include "platform/ui/window.h"
