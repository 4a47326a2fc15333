#pragma once
// The start-up component of the first scene. It fixes the display and input settings and
// brings up the application services in their fixed order when it starts: the daily record,
// the audio service with its two mixer groups, the remote-configuration defaults, the current
// level, the window framework's open and close notifications to the stacker, and the UI click
// sound.
//
// One instance lives for the whole engine run: the first survives scene loads; a second one (a
// reloaded first scene) destroys its object when it wakes and does nothing else.
#include "platform/audio/audio_mixer_group.h"
#include "platform/core/run_instance.h"
#include "platform/scene/component.h"

namespace tangent {

class GameInit : public plat::Component, public plat::RunInstance<GameInit, plat::Rival::FirstStays> {
 public:
  static GameInit* _inst() { return Find(); }  // null while no first scene has started

  // Handed to the audio service at start; the scene sets them.
  plat::AudioMixerGroupPtr musicMixer, sfxMixer;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace tangent
