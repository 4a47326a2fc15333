#include "game/services/third_event.h"

namespace tangent::ThirdSdk {

void ThirdEvent::Init(ThirdEventMainThread mainThread) {
  std::lock_guard lock(mutex_);
  if (!_eventMainThread) _eventMainThread = std::move(mainThread);
}

bool ThirdEvent::hasRunner() const {
  std::lock_guard lock(mutex_);
  return static_cast<bool>(_eventMainThread);
}

void ThirdEvent::AddListener(THIRD_EVENT_TYPE eventType, const EventListener& listener) {
  EventId id = EventId::Of(eventType);
  if (_list.HasEntry(id)) _list.MoveToEnd(id, listener);
  else _list.Append(id, listener);
}

void ThirdEvent::RemoveListener(THIRD_EVENT_TYPE eventType, const EventListener& listener) {
  _list.RemoveLast(EventId::Of(eventType), listener);
}

std::size_t ThirdEvent::ListenerCount(THIRD_EVENT_TYPE eventType) const {
  return _list.ListenerCount(EventId::Of(eventType));
}

void ThirdEvent::SendEvent(THIRD_EVENT_TYPE eventType, std::any param) {
  ThirdEventMainThread runner;
  {
    std::lock_guard lock(mutex_);
    runner = _eventMainThread;
  }
  if (!runner) return;
  // The runner is called without this lock: it takes the dispatcher's, which the main thread
  // holds while it runs listeners that may send again.
  runner([self = weak(), eventType, param = std::move(param)] {
    if (auto events = self.lock()) events->_list.Send(eventType, param, "@ThirdEvent");
  });
}

}  // namespace tangent::ThirdSdk
