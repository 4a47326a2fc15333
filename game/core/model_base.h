#pragma once
// A model with an event table of its own (the audio service raises MUTE_UPDATE on it).
//
// Unlike the event bus (Message), adding a listener that is already there moves it to the end of
// the list instead of adding it twice, so it runs once per send, after the others.
#include <any>
#include <cstddef>

#include "game/core/event_table.h"

namespace tangent {

class ModelBase {
 public:
  ModelBase() = default;
  virtual ~ModelBase() = default;
  ModelBase(const ModelBase&) = delete;
  ModelBase& operator=(const ModelBase&) = delete;

  template <class E>
  void SendEvent(E modelEvent, const std::any& param = {}) const { _list.Send(modelEvent, param, "@ModelBase"); }
  template <class E>
  void AddListener(E modelEvent, const EventListener& listener) { _list.MoveToEnd(EventId::Of(modelEvent), listener); }
  template <class E>
  void RemoveListener(E modelEvent, const EventListener& listener) { _list.RemoveLast(EventId::Of(modelEvent), listener); }
  template <class E>
  std::size_t ListenerCount(E modelEvent) const { return _list.ListenerCount(EventId::Of(modelEvent)); }

  void ClearAllEventListener() { _list.Clear(); }
  void Dispose() { ClearAllEventListener(); }

 private:
  EventTable _list;
};

}  // namespace tangent
