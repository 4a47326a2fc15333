/*
 * Turns requests to play a clip into voices and decides when each voice is over. Loading tries the
 * cache, then finds the file and decodes it, or only measures it when no device is open. Playing
 * logs the request, asks for a device channel and records a voice either way, timed by the clock
 * if it got no channel. Queries sweep out finished voices through Forget before they answer.
 * Volume changes and pauses work on the same voice list.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <limits>

#include "platform/app/engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/probes.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"

namespace plat {
namespace {

constexpr double kSlowCloseMs = 20;  // a close slower than this is worth a line in the log

}  // namespace

const char* AudioDeviceStateName(AudioDeviceState state) {
  switch (state) {
    case AudioDeviceState::Off: return "off";
    case AudioDeviceState::Closed: return "closed";
    case AudioDeviceState::Open: return "open";
    case AudioDeviceState::Failed: return "failed";
  }
  return "?";
}

Audio::Audio() {
  Engine* engine = Engine::Current();
  // Off is settled here for the module's whole life: EnsureDevice only leaves Closed, so without
  // an engine or with sound disabled no open is attempted.
  state_ = engine && engine->config().audio ? AudioDeviceState::Closed : AudioDeviceState::Off;
  Probes::Register("audio", [this] { return ProbeJson(); });
}

Audio::~Audio() {
  // The probe's callback captures this, so it goes before the members it reads.
  Probes::Unregister("audio");
  // Voices and cache release their clips first, so the weak pointers below lock only clips that
  // someone else still holds.
  voices_.clear();
  cache_.clear();
  // Samples belong to the device: clips held elsewhere drop theirs as it closes.
  for (auto& weak : decoded_)
    if (auto clip = weak.lock()) clip->DropSamples();
  double ms = device_.Close();
  if (ms > kSlowCloseMs) Log::Info("Audio: closing the " + device_.driver() + " device took " + std::to_string(static_cast<int>(ms)) + " ms");
}

Audio& Audio::Get() { return Engine::CurrentModule<Audio>(); }

Audio* Audio::Find() {
  Engine* engine = Engine::Current();
  return engine ? engine->findModule<Audio>() : nullptr;
}

void Audio::VolumesChanged() {
  if (Audio* audio = Find()) audio->ApplyVolumes();
}

bool Audio::EnsureDevice() {
  // Only Closed leads to an attempt. After a failure the state stays Failed, so the warning
  // appears once and later calls return false at once.
  if (state_ == AudioDeviceState::Closed) {
    if (device_.Open()) {
      state_ = AudioDeviceState::Open;
    } else {
      state_ = AudioDeviceState::Failed;
      Log::Warning("Audio: cannot open the audio device (" + device_.error() + "); sounds will be silent");
    }
  }
  return state_ == AudioDeviceState::Open;
}

AudioClipPtr Audio::LoadClip(std::string_view path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  auto file = Resources::Find(path, {".wav", ".ogg"});
  if (!file) {
    Log::Warning("Audio: no clip at \"" + std::string(path) + "\"");
    return nullptr;
  }
  AudioClipPtr clip = MakeClip(std::string(path), *file);
  // Failures are not cached: asking again for a missing or unreadable clip searches and logs
  // again.
  if (clip) cache_.emplace(std::string(path), clip);
  return clip;
}

void Audio::LoadClipAsync(std::string path, std::function<void(AudioClipPtr)> done) {
  Resources::Get().Defer([this, path = std::move(path), done = std::move(done)] { done(LoadClip(path)); });
}

AudioClipPtr Audio::MakeClip(std::string path, const std::filesystem::path& file) {
  if (EnsureDevice()) {
    // The zero length is a placeholder; DecodeInto sets the real one from the decoded samples.
    auto clip = std::make_shared<AudioClip>(std::move(path), file, 0.0f);
    return DecodeInto(clip) ? clip : nullptr;
  }
  float length = 0;
  std::string why;
  if (!AudioDevice::Examine(file, length, why)) {
    Log::Error("Audio: cannot read the sound " + file.string() + ": " + why);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(path), file, length);
}

bool Audio::DecodeInto(const AudioClipPtr& clip) {
  std::string why;
  AudioSamplesPtr samples = AudioDevice::Decode(clip->file(), why);
  if (!samples) {
    Log::Error("Audio: cannot read the sound " + clip->file().string() + ": " + why);
    return false;
  }
  const float length = AudioDevice::LengthOf(*samples);
  clip->SetSamples(std::move(samples), length);
  // Entries of clips that have died are dropped at each decode, so the list does not grow with
  // every clip ever loaded.
  std::erase_if(decoded_, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
  decoded_.push_back(clip);
  return true;
}

void Audio::Play(AudioSource& source, const AudioClipPtr& clip, bool oneShot, float volumeScale) {
  if (!clip) return;
  Forget(false);
  if (!oneShot) Stop(source, false);
  const bool loop = !oneShot && source.loop();
  const float scale = oneShot ? volumeScale : 1.0f;
  const float gain = source.gain() * scale;
  const double now = Clock::RealSeconds();
  Engine* engine = Engine::Current();
  log_.Add({clip->path(), source.gameObject().name(), engine ? engine->time().frameCount : 0, now, oneShot, loop, gain});

  // Without a channel, a 2 s clip started at 10 s ends at 12 s. A loop counts as having a known
  // length, with an end that never comes.
  Voice voice{&source, clip, oneShot, scale, -1, loop ? std::numeric_limits<double>::infinity() : now + clip->length(),
              loop || clip->length() > 0};
  // A clip kept from an earlier engine has lost its samples and is decoded again here. If that
  // fails, the channel stays -1 and the clock times the voice.
  if (EnsureDevice() && (clip->samples() || DecodeInto(clip))) {
    voice.channel = device_.Play(clip->samples(), loop, gain);
    if (voice.channel < 0) Log::Warning("Audio: cannot play \"" + clip->path() + "\": " + device_.error());
    // A voice that had this channel has finished since it was last looked at (on the virtual
    // clock voices end by that clock instead, see Forget).
    if (!Clock::VirtualRealTime())
      std::erase_if(voices_, [&](const Voice& v) { return v.channel == voice.channel && voice.channel >= 0; });
  }
  // Added only after the sweep above, which would otherwise remove this voice too, as it has the
  // same channel.
  voices_.push_back(std::move(voice));
}

void Audio::Stop(const AudioSource& source, bool oneShotsToo) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.source != &source || (v.oneShot && !oneShotsToo)) return false;
    // Halt ignores channel -1, so clock-timed voices need no check.
    device_.Halt(v.channel);
    return true;
  });
}

bool Audio::IsPlaying(const AudioSource& source) {
  Forget(false);
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == &source; });
}

std::vector<int> Audio::ChannelsOf(const AudioSource& source) {
  Forget(false);
  std::vector<int> out;
  for (const Voice& v : voices_)
    if (v.source == &source && v.channel >= 0) out.push_back(v.channel);
  return out;
}

int Audio::voiceCount() {
  Forget(false);
  return static_cast<int>(voices_.size());
}

void Audio::Forget(bool endOfFrame) {
  const double now = Clock::RealSeconds();
  // On the virtual clock (replays, scripted runs) the device still plays in real time on its
  // own thread; counting its channels would make two runs of one script differ, so a voice of
  // known length ends when the clock says it does.
  const bool byClock = Clock::VirtualRealTime();
  // The tests run in order: the virtual clock, then the device channel, then real time. While
  // paused, voices without a channel are kept. One of unknown length goes only when endOfFrame is
  // true, which EndFrame alone passes.
  std::erase_if(voices_, [&](const Voice& v) {
    if (byClock && v.lengthKnown && !paused_) return now >= v.endsAt;
    if (v.channel >= 0) return !device_.Playing(v.channel);
    if (paused_) return false;
    return v.lengthKnown ? now >= v.endsAt : endOfFrame;
  });
}

void Audio::ApplyVolumes() {
  // The one-shot's own scale is kept: a source gain of 0.5 and a scale of 0.4 give 0.2.
  for (const Voice& v : voices_)
    if (v.channel >= 0) device_.SetGain(v.channel, v.source->gain() * v.volumeScale);
}

void Audio::EndFrame() { Forget(true); }

void Audio::OnApplicationPause(bool paused) {
  // A repeated pause must not reach pausedAt_, or the time already waited would be lost.
  if (paused == paused_) return;
  paused_ = paused;
  device_.PauseAll(paused);
  const double now = Clock::RealSeconds();
  if (paused) {
    pausedAt_ = now;
  } else {
    // A voice due to end at 12 s, paused at 11 s and resumed at 15 s, now ends at 16 s.
    for (Voice& v : voices_)
      if (v.channel < 0) v.endsAt += now - pausedAt_;  // clock-timed voices wait too
  }
}

// Being const, this does not sweep, so the voice count may include voices that have just finished.
std::string Audio::ProbeJson() const {
  return std::string("{\"device\":") + Probes::Quote(AudioDeviceStateName(state_)) + ",\"driver\":" + Probes::Quote(device_.driver()) +
         ",\"voices\":" + std::to_string(voices_.size()) + ",\"plays\":" + log_.ToJson() + "}";
}

}  // namespace plat
