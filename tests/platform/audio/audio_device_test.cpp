// The audio module with a real device: SDL's dummy driver, which mixes in real time on its own
// thread as a sound card would, so channel states and gains are the mixer's own.
#include <SDL.h>

#include <cmath>
#include <cstdlib>

#include "audio_fixture.h"
#include "platform/core/clock.h"

namespace plat {
using testkit::AudioFixture;
using testkit::PackagedSounds;
using testkit::WavBytes;

namespace {

EngineConfig WithDummyDevice() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // the engine sets it too when headless
  EngineConfig config = EngineConfig::ForTests();
  config.audio = true;
  return config;
}

class DeviceAudioTest : public AudioFixture {
 protected:
  DeviceAudioTest() : AudioFixture(WithDummyDevice()) {}

  void SetUp() override {
    clip_ = audio().LoadClip("Sound/long");
    ASSERT_EQ(audio().deviceState(), AudioDeviceState::Open) << "the dummy audio driver should always open";
    ASSERT_TRUE(clip_ && clip_->samples());
  }
  // The one channel a player has sounding.
  int OnlyChannel(AudioSource& player) {
    auto channels = audio().ChannelsOf(player);
    EXPECT_EQ(channels.size(), 1u);
    return channels.empty() ? -1 : channels[0];
  }

  const AudioDevice& device() { return audio().device(); }

  AudioClipPtr clip_;
};

TEST_F(DeviceAudioTest, OpensLazilyOnTheDummyDriver) {
  EXPECT_EQ(audio().device().driver(), "dummy");
  EXPECT_NEAR(clip_->length(), 5.0f, 0.01f) << "length of the decoded samples";
  EXPECT_TRUE(audio().device().isOpen());
}

TEST_F(DeviceAudioTest, OverlappingOneShotsAllSound) {
  AudioSource& sfx = Player();
  sfx.PlayOneShot(clip_);
  sfx.PlayOneShot(clip_);
  auto channels = audio().ChannelsOf(sfx);
  ASSERT_EQ(channels.size(), 2u);
  EXPECT_NE(channels[0], channels[1]);
  EXPECT_TRUE(device().Playing(channels[0]));
  EXPECT_TRUE(device().Playing(channels[1]));
  EXPECT_EQ(device().playingCount(), 2);
  EXPECT_EQ(audio().playLog().count("Sound/long"), 2);
  Frames(3);
  EXPECT_EQ(device().playingCount(), 2) << "frames go by; neither cut the other";
}

TEST_F(DeviceAudioTest, ChannelsGrowWhenEveryOneIsBusy) {
  AudioSource& sfx = Player();
  const int plays = AudioDevice::kFirstChannels + 5;
  for (int i = 0; i < plays; ++i) sfx.PlayOneShot(clip_);
  EXPECT_EQ(device().playingCount(), plays);
  EXPECT_GE(device().channelCount(), plays);
  EXPECT_EQ(audio().ChannelsOf(sfx).size(), static_cast<std::size_t>(plays));
  EXPECT_TRUE(Problems().empty());
}

TEST_F(DeviceAudioTest, MuteSilencesWhatIsSoundingAndUnmuteRestoresIt) {
  AudioSource& sfx = Player();
  sfx.SetVolume(0.5f);
  sfx.PlayOneShot(clip_);
  const int ch = OnlyChannel(sfx);
  EXPECT_FLOAT_EQ(device().GainOf(ch), 0.5f);
  sfx.SetMute(true);
  EXPECT_FLOAT_EQ(device().GainOf(ch), 0);
  EXPECT_TRUE(device().Playing(ch)) << "muted, not stopped";
  sfx.SetMute(false);
  EXPECT_FLOAT_EQ(device().GainOf(ch), 0.5f);
  sfx.SetVolume(1);
  EXPECT_FLOAT_EQ(device().GainOf(ch), 1.0f) << "volume changes reach sounding channels";
}

TEST_F(DeviceAudioTest, MutedPlayerStartsSilent) {
  AudioSource& sfx = Player();
  sfx.PlayOneShot(clip_);
  const int first = OnlyChannel(sfx);
  sfx.Stop();
  sfx.SetMute(true);
  sfx.PlayOneShot(clip_);  // most likely on the same channel, which was at full volume
  const int ch = OnlyChannel(sfx);
  EXPECT_FLOAT_EQ(device().GainOf(ch), 0) << "channel " << ch << " (first was " << first << ")";
  EXPECT_TRUE(device().Playing(ch));
}

TEST_F(DeviceAudioTest, GroupVolumeAndMuteReachEveryRoutedPlayer) {
  auto sfxGroup = std::make_shared<AudioMixerGroup>("SFX");
  auto musicGroup = std::make_shared<AudioMixerGroup>("Music");
  AudioSource& sfx = Player("Sfx");
  AudioSource& ui = Player("Ui");
  AudioSource& music = Player("Music");
  sfx.SetOutputAudioMixerGroup(sfxGroup);
  ui.SetOutputAudioMixerGroup(sfxGroup);
  music.SetOutputAudioMixerGroup(musicGroup);
  sfx.PlayOneShot(clip_);
  ui.PlayOneShot(clip_, 0.5f);
  music.SetClip(clip_);
  music.SetLoop(true);
  music.Play();
  const int sfxCh = OnlyChannel(sfx), uiCh = OnlyChannel(ui), musicCh = OnlyChannel(music);

  struct Step {
    const char* what;
    std::function<void()> change;
    float sfx, ui, music;
  } steps[] = {
      {"group at half", [&] { sfxGroup->SetVolume(0.5f); }, 0.5f, 0.25f, 1},
      {"group muted", [&] { sfxGroup->SetMute(true); }, 0, 0, 1},
      {"other group muted", [&] { musicGroup->SetMute(true); }, 0, 0, 0},
      {"group unmuted", [&] { sfxGroup->SetMute(false); }, 0.5f, 0.25f, 0},
      {"player rerouted", [&] { sfx.SetOutputAudioMixerGroup(nullptr); }, 1, 0.25f, 0},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_FLOAT_EQ(device().GainOf(sfxCh), s.sfx) << s.what;
    EXPECT_FLOAT_EQ(device().GainOf(uiCh), s.ui) << s.what;
    EXPECT_FLOAT_EQ(device().GainOf(musicCh), s.music) << s.what;
  }
  EXPECT_EQ(device().playingCount(), 3) << "muting never stops a sound";
}

TEST_F(DeviceAudioTest, StopPauseAndDestroyReachTheChannels) {
  AudioSource& a = Player("A");
  AudioSource& b = Player("B");
  a.PlayOneShot(clip_);
  b.PlayOneShot(clip_);
  const int bCh = OnlyChannel(b);
  engine().SetPaused(true);
  EXPECT_TRUE(device().paused());
  engine().SetPaused(false);
  EXPECT_FALSE(device().paused());
  a.Stop();
  EXPECT_EQ(device().playingCount(), 1);
  EXPECT_TRUE(device().Playing(bCh));
  scene().Destroy(b.gameObject());
  Frames(1);
  EXPECT_EQ(device().playingCount(), 0);
}

TEST_F(DeviceAudioTest, FinishedVoicesAreForgottenWhenTheDeviceIsDone) {
  Clock::UseVirtualRealTime(false);  // a player's run: the device's own clock decides
  dir_.Write("Sound/blip.wav", WavBytes(0.02));
  AudioSource& sfx = Player();
  sfx.PlayOneShot(audio().LoadClip("Sound/blip"));
  EXPECT_TRUE(sfx.isPlaying());
  // The dummy driver mixes in real time: poll, with a bound, until 20 ms of sound are done.
  for (int i = 0; i < 2000 && sfx.isPlaying(); ++i) SDL_Delay(1);
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0);
  Clock::UseVirtualRealTime(true);
}

// A scripted run on the virtual clock must not depend on how fast the device's thread mixes:
// a voice ends when the virtual clock passes its length, whatever the device is doing.
TEST_F(DeviceAudioTest, OnTheVirtualClockVoicesEndByThatClock) {
  dir_.Write("Sound/blip.wav", WavBytes(0.02));
  AudioSource& sfx = Player();
  sfx.PlayOneShot(audio().LoadClip("Sound/blip"));
  SDL_Delay(60);  // the device has long finished in real time
  EXPECT_TRUE(sfx.isPlaying()) << "no virtual time has passed yet";
  Frames(4);  // at least 1/20 s of virtual time
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0);
}

// Clips are converted once to the mixer's format: an 8 kHz mono 8-bit square wave comes out as
// stereo float at 44.1 kHz, as long and as loud as it was, both sides alike.
TEST(AudioDecode, ConvertsAnyWavToStereoFloatAtTheMixerRate) {
  testkit::TempDir dir;
  dir.Write("a.wav", WavBytes(0.5));
  std::string why;
  AudioSamplesPtr s = AudioDevice::Decode(dir.path() / "a.wav", why);
  ASSERT_TRUE(s) << why;
  EXPECT_NEAR(AudioDevice::LengthOf(*s), 0.5f, 0.01f);
  double loudness = 0;
  for (std::size_t i = 0; i + 1 < s->data.size(); i += 2) {
    ASSERT_EQ(s->data[i], s->data[i + 1]) << "frame " << i / 2;
    loudness += std::abs(s->data[i]);
  }
  EXPECT_NEAR(loudness / static_cast<double>(s->frames()), 0x10 / 128.0, 0.02) << "the wave swings 16 steps of 128 around the middle";

  dir.Write("b.wav", "RIFF, but nothing after");
  dir.Write("c.ogg", "OggS and no stream");
  EXPECT_FALSE(AudioDevice::Decode(dir.path() / "b.wav", why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(AudioDevice::Decode(dir.path() / "c.ogg", why));
  EXPECT_EQ(why, "not a readable Ogg Vorbis stream");
  EXPECT_FALSE(AudioDevice::Decode(dir.path() / "missing.wav", why));
}

// Without the fixture: the whole engine's lifetime, to see the device leave with it.
TEST(AudioDeviceLifetime, ClosesWithTheEngineAndOpensOnlyWhenSoundIsNeeded) {
  PackagedSounds sounds;
  sounds.dir().Write("Sound/a.wav", WavBytes(2));
  AudioClipPtr outliving;
  {
    Engine engine(WithDummyDevice());
    ASSERT_TRUE(engine.ok()) << engine.error();
    Audio& audio = engine.module<Audio>();
    EXPECT_EQ(audio.deviceState(), AudioDeviceState::Closed) << "nothing opens before a sound is needed";
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    outliving = audio.LoadClip("Sound/a");
    ASSERT_TRUE(outliving);
    EXPECT_EQ(audio.deviceState(), AudioDeviceState::Open);
    engine.scene().CreateObject("Sound").AddComponent<AudioSource>().PlayOneShot(outliving);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_EQ(outliving->samples(), nullptr) << "a clip held past its engine keeps no samples of a closed device";
  EXPECT_NEAR(outliving->length(), 2.0f, 0.01f);

  {  // a later engine without sound still plays the old clip, silently
    Engine engine(EngineConfig::ForTests());
    AudioSource& sfx = engine.scene().CreateObject("Sound").AddComponent<AudioSource>();
    sfx.PlayOneShot(outliving);
    EXPECT_TRUE(sfx.isPlaying());
    EXPECT_EQ(engine.module<Audio>().playLog().count("Sound/a"), 1);
  }
}

TEST(AudioDeviceLifetime, AFailedOpenWarnsOnceAndPlaysOnSilently) {
  PackagedSounds sounds;
  int warnings = 0;
  {
    Engine engine(WithDummyDevice());
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);  // after the engine's own headless choice
    struct Subscription {
      int id;
      ~Subscription() { Log::Unsubscribe(id); }
    } counting{Log::Subscribe([&](LogLevel level, const std::string& m) {
      if (level == LogLevel::Warning && m.find("cannot open the audio device") != std::string::npos) ++warnings;
    })};
    Audio& audio = engine.module<Audio>();
    AudioSource& sfx = engine.scene().CreateObject("Sound").AddComponent<AudioSource>();
    AudioClipPtr clip = audio.LoadClip("Sound/short");
    ASSERT_TRUE(clip);
    sfx.PlayOneShot(clip);
    sfx.PlayOneShot(audio.LoadClip("Sound/short"));
    EXPECT_EQ(audio.deviceState(), AudioDeviceState::Failed);
    EXPECT_EQ(audio.playLog().count("Sound/short"), 2);
    EXPECT_TRUE(sfx.isPlaying());
    for (int i = 0; i < 40; ++i) engine.Step();
    EXPECT_FALSE(sfx.isPlaying()) << "timed by the virtual clock like any silent voice";
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace plat
