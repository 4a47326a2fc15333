#pragma once
// A mixer group: a named output that players are routed to, with its own volume and mute.
// The game keeps one for music and one for effects. A change applies at once to every player
// routed to the group, including what is already sounding from them.
#include <memory>
#include <string>

namespace plat {

class AudioMixerGroup {
 public:
  explicit AudioMixerGroup(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // Linear gain, 0 (silent) to 1 (as recorded); values outside are clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // The group's contribution to a player's gain: 0 when muted, its volume otherwise.
  float gain() const { return mute_ ? 0.0f : volume_; }

 private:
  std::string name_;
  float volume_ = 1;
  bool mute_ = false;
};

using AudioMixerGroupPtr = std::shared_ptr<AudioMixerGroup>;

}  // namespace plat
