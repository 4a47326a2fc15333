/*
 * Holds the one event table behind Message's calls in a run.
 */
#include "game/core/message.h"

#include "game/core/per_run.h"

namespace tangent {
namespace {

PerRun<EventTable> _list;

}  // namespace

EventTable& Message::table() { return _list.get(); }

}  // namespace tangent
