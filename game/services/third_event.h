#pragma once
// The channel on which the outside services report back. Services send from whatever thread
// their SDK called them on; every listener runs on the main thread, in the order the events
// were sent, because a send only hands an action to the main-thread runner set by Init (the
// dispatcher's Enqueue). Until a runner is set, events are dropped.
//
// A listener added twice is kept once. Listeners are looked up when the action runs, not when
// the event was sent.
#include <any>
#include <functional>
#include <mutex>

#include "game/core/event_table.h"
#include "game/core/singleton_base.h"
#include "game/services/third_sdk_types.h"

namespace tangent::ThirdSdk {

// Runs an action on the main thread.
using ThirdEventMainThread = std::function<void(std::function<void()>)>;

class ThirdEvent : public SingletonBase<ThirdEvent> {
 public:
  // Sets the runner if none is set yet.
  void Init(ThirdEventMainThread mainThread);
  bool hasRunner() const;

  // Main thread.
  void AddListener(THIRD_EVENT_TYPE eventType, const EventListener& listener);
  void RemoveListener(THIRD_EVENT_TYPE eventType, const EventListener& listener);
  std::size_t ListenerCount(THIRD_EVENT_TYPE eventType) const;

  // Any thread.
  void SendEvent(THIRD_EVENT_TYPE eventType, std::any param = {});
  // Any thread, for callbacks of the SDKs' threads: sends on this run's channel if there is
  // one (never makes one: the run may be ending).
  static void Send(THIRD_EVENT_TYPE eventType, std::any param = {}) {
    if (auto events = find()) events->SendEvent(eventType, std::move(param));
  }

 private:
  friend class SingletonBase<ThirdEvent>;
  ThirdEvent() = default;

  mutable std::mutex mutex_;  // guards the runner only: the table is the main thread's
  ThirdEventMainThread _eventMainThread;
  EventTable _list;
};

}  // namespace tangent::ThirdSdk
