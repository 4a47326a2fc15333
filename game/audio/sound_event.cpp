/*
 * Names sound events for logs, with a placeholder for unknown values.
 */
#include "game/audio/sound_event.h"

namespace tangent {

const char* SoundEventName(SoundEvent event) {
  switch (event) {
    case SoundEvent::MUTE_UPDATE: return "MUTE_UPDATE";
  }
  return "SoundEvent(?)";
}

}  // namespace tangent
