#pragma once
// The game's event bus, one per engine run (its listeners go when the run ends). Senders and listeners meet on an event id (a MsgType in this
// game); a send calls every listener of that id, in the order they were added, before it
// returns. Nothing prevents a duplicate: a listener added twice runs twice per send, and one
// removal takes away its most recent occurrence. A listener that throws ends that send with an
// error in the log (see EventTable). Main thread only; no locks.
#include <any>

#include "game/core/event_table.h"
#include "game/core/msg_type.h"

namespace tangent {

class Message {
 public:
  template <class E>
  static void Send(E type, const std::any& param = {}) { table().Send(type, param, "@Message"); }
  template <class E>
  static void AddListener(E type, const EventListener& listener) { table().Append(EventId::Of(type), listener); }
  template <class E>
  static void RemoveListener(E type, const EventListener& listener) { table().RemoveLast(EventId::Of(type), listener); }
  // How many listeners the id has now (0 when it has no entry).
  template <class E>
  static std::size_t ListenerCount(E type) { return table().ListenerCount(EventId::Of(type)); }

 private:
  static EventTable& table();
};

}  // namespace tangent
