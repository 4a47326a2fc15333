#pragma once
// What a UI event listener is told: who was touched, where, and a way to stop the event from
// bubbling further up the tree.
#include <functional>

#include "platform/core/delegate.h"
#include "platform/core/math.h"

namespace plat::ui {

class GObject;

struct EventContext {
  GObject* sender = nullptr;     // the object whose listener runs
  GObject* initiator = nullptr;  // the object the pointer hit
  Vec2 stagePosition;            // in the root's coordinates (design units, 640 high)
  Vec2 windowPosition;           // window pixels
  int pointerId = 0;
  void* data = nullptr;          // event-specific (a list's clicked row)
  bool stopped = false;
  void StopPropagation() { stopped = true; }
};

using EventListener = Delegate<void(EventContext&)>;

}  // namespace plat::ui
