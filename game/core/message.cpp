#include "game/core/message.h"

namespace tangent {

EventTable& Message::table() {
  static EventTable _list;  // lives for the whole process and is never cleared as a whole
  return _list;
}

}  // namespace tangent
