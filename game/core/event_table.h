#pragma once
// What the event bus (Message) and every model (ModelBase) keep: for each event id, the ordered
// list of listeners that a send calls.
//
// An event id is a value of some enumeration, keyed by the pair (enumeration type, number), so
// MsgType 0 and SoundEvent 0 are different events. A listener takes one untyped argument
// (an empty std::any stands for null) and is identified by its owner and handler (Callback).
//
// A send calls the listeners as they were when it began: listeners added or removed by a
// listener take effect from the next send. A listener that throws ends the send: the
// listeners after it are not called, and the failure is logged as an error naming the table
// and the event instead of reaching the sender, because sender and listener usually live in
// different subsystems (the audio service's mute event and the settings window).
#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "game/core/callee.h"

namespace tangent {

using EventListener = Callback<void(const std::any&)>;

struct EventId {
  std::type_index type;
  std::int64_t value;

  template <class E>
  static EventId Of(E id) {
    static_assert(std::is_enum_v<E>, "event ids are values of an enumeration");
    return {std::type_index(typeid(E)), static_cast<std::int64_t>(id)};
  }
  bool operator==(const EventId& o) const { return type == o.type && value == o.value; }
  bool operator<(const EventId& o) const { return type != o.type ? type < o.type : value < o.value; }
};

// How an event id reads in the log: its member's name where its enumeration has a name function
// (an EventName overload beside it), else its number.
template <class E>
std::string DescribeEvent(E id) {
  if constexpr (requires { EventName(id); }) {
    return EventName(id);
  } else {
    return std::to_string(static_cast<std::int64_t>(id));
  }
}

class EventTable {
 public:
  // `owner` and `describe` only name the failure in the log ("@Message", "LOBBY_MAIN_OPEN").
  template <class E>
  void Send(E id, const std::any& param, const char* owner) const {
    Send(EventId::Of(id), param, owner, [id] { return DescribeEvent(id); });
  }
  void Send(const EventId& id, const std::any& param, const char* owner,
            const std::function<std::string()>& describe) const;
  // Appends; a listener added twice is called twice.
  void Append(const EventId& id, const EventListener& listener);
  // Removes one occurrence of the listener, then appends it: it is called once, and last.
  void MoveToEnd(const EventId& id, const EventListener& listener);
  // Removes the most recently added occurrence; the id loses its entry with its last listener.
  void RemoveLast(const EventId& id, const EventListener& listener);
  void Clear() { entries_.clear(); }

  bool HasEntry(const EventId& id) const { return entries_.count(id) > 0; }
  std::size_t ListenerCount(const EventId& id) const;

 private:
  using List = std::vector<EventListener>;
  // Lists are replaced, never changed in place, so a running send keeps the list it began with.
  std::map<EventId, std::shared_ptr<const List>> entries_;
};

}  // namespace tangent
