/*
 * Stores listeners per event id and calls them in list order. Each change builds a new list and
 * swaps it into the map, while Send walks the list it picked up at the start. A listener can
 * therefore add or remove listeners, itself included, without disturbing the loop that is calling
 * it.
 */
#include "game/core/event_table.h"

#include <algorithm>
#include <exception>

#include "game/core/guarded_call.h"
#include "platform/core/log.h"

namespace tangent {

void EventTable::Send(const EventId& id, const std::any& param, const char* owner,
                      const std::function<std::string()>& describe) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  // This shared ownership keeps the old list alive if a listener replaces or erases the entry.
  std::shared_ptr<const List> listeners = it->second;
  for (const auto& listener : *listeners) {
    // The send stops at a failing listener, as it would if the failure went on to the sender.
    if (!GuardedCall([&] { listener(param); }, std::string(owner) + " a listener of " + describe() + " failed")) return;
  }
}

void EventTable::Append(const EventId& id, const EventListener& listener) {
  auto& slot = entries_[id];
  auto next = slot ? std::make_shared<List>(*slot) : std::make_shared<List>();
  next->push_back(listener);
  slot = std::move(next);
}

void EventTable::MoveToEnd(const EventId& id, const EventListener& listener) {
  auto& slot = entries_[id];
  auto next = slot ? std::make_shared<List>(*slot) : std::make_shared<List>();
  auto found = std::find(next->rbegin(), next->rend(), listener);
  // A reverse iterator's base() lies one element past the one it names, hence the std::next.
  if (found != next->rend()) next->erase(std::next(found).base());
  next->push_back(listener);
  slot = std::move(next);
}

void EventTable::RemoveLast(const EventId& id, const EventListener& listener) {
  auto it = entries_.find(id);
  if (it == entries_.end()) return;
  auto found = std::find(it->second->rbegin(), it->second->rend(), listener);
  if (found == it->second->rend()) return;
  auto next = std::make_shared<List>(*it->second);
  // The position found in the old list is carried over to the copy as an index: in A B A, the last
  // A gives 3 - 1 = 2.
  next->erase(next->begin() + (std::distance(found, it->second->rend()) - 1));
  if (next->empty()) {
    entries_.erase(it);
  } else {
    it->second = std::move(next);
  }
}

std::size_t EventTable::ListenerCount(const EventId& id) const {
  auto it = entries_.find(id);
  return it == entries_.end() ? 0 : it->second->size();
}

}  // namespace tangent
