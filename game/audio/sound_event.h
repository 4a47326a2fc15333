#pragma once
// The events the audio service raises on its own event table.
namespace tangent {

enum class SoundEvent { MUTE_UPDATE = 0 };  // the music or effects mute was set; no parameter

const char* SoundEventName(SoundEvent event);
// The same, under the name the event tables look for when they log a failing listener.
inline const char* EventName(SoundEvent event) { return SoundEventName(event); }

}  // namespace tangent
