#pragma once
// The events the audio service raises on its own event table.
namespace tangent {

enum class SoundEvent { MUTE_UPDATE = 0 };  // the music or effects mute was set; no parameter

const char* SoundEventName(SoundEvent event);

}  // namespace tangent
