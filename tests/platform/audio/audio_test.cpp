// The audio module without a device (the engine's test configuration turns sound off): clip
// loading, the play log and how long voices sound on the virtual clock.
#include <SDL.h>

#include "audio_fixture.h"
#include "platform/core/probes.h"

namespace plat {
using testkit::AudioFixture;
using testkit::PackagedSounds;
using testkit::WavBytes;

namespace {

using SilentAudioTest = AudioFixture;

std::string ProbeValue(const std::string& name) {
  Probes::Unregister("preferences");  // reading it would open the user's own preference store
  // Probes::Read() hands back name and value pairs for the whole registry, so one probe is picked
  // out by comparing names, and asking for one still reads the others. That is why an unrelated
  // probe has to be unregistered first.
  for (auto& [n, v] : Probes::Read())
    if (n == name) return v;
  return "";
}

TEST_F(SilentAudioTest, ClipsLoadByPathWithoutExtensionAndAreCached) {
  // Only the first four bytes are real Ogg, so a load that tried to decode the stream would fail
  // here.
  dir_.Write("Sound/music.ogg", "OggS and the rest of a stream");
  AudioClipPtr clip = audio().LoadClip("Sound/short");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->path(), "Sound/short");
  EXPECT_EQ(clip->file().extension(), ".wav");
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3);
  EXPECT_EQ(audio().LoadClip("Sound/short"), clip) << "one clip per path";
  AudioClipPtr ogg = audio().LoadClip("Sound/music");
  ASSERT_TRUE(ogg) << "an OGG clip is accepted by its signature without a device";
  // Zero stands for a length that is not known without decoding. Such a voice gets its own rule
  // for when it ends, tested further down.
  EXPECT_EQ(ogg->length(), 0.0f);
  EXPECT_EQ(audio().deviceState(), AudioDeviceState::Off);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "no device, not even the subsystem, when sound is off";
  EXPECT_TRUE(Problems().empty());
}

TEST_F(SilentAudioTest, MissingOrUnreadableClipsGiveNull) {
  dir_.Write("Sound/empty.wav", "");
  dir_.Write("Sound/text.wav", "this is not a sound file");
  // Thirty bytes end inside the format chunk, before any data chunk. The RIFF and WAVE marks
  // survive, so the file passes as a WAV by its signature and fails only when it is read, unlike
  // text.wav, which has no known signature.
  dir_.Write("Sound/cut.wav", WavBytes(0.5).substr(0, 30));
  struct Case {
    const char* path;
    const char* logged;
  } cases[] = {
      {"Sound/none", "Audio: no clip at \"Sound/none\""},
      {"../escape", "refused"},
      {"Sound/empty", "cannot read the sound"},
      {"Sound/text", "not a WAV or OGG file"},
      {"Sound/cut", "cannot read the sound"},
  };
  for (const Case& c : cases) {
    // The empty and the cut file expect the same message, so a line left from an earlier case
    // could satisfy a later one.
    log_.Clear();
    EXPECT_EQ(audio().LoadClip(c.path), nullptr) << c.path;
    EXPECT_TRUE(Logged(c.logged)) << c.path << " should log \"" << c.logged << "\"";
  }
}

TEST_F(SilentAudioTest, AsyncLoadsArriveOnALaterFrame) {
  AudioClipPtr found;
  int calls = 0;
  bool missingWasNull = false;
  // The callbacks hold references to this test's locals, so they must have run before it returns;
  // the Frames(1) below sees to that.
  audio().LoadClipAsync("Sound/short", [&](AudioClipPtr clip) { found = std::move(clip); ++calls; });
  audio().LoadClipAsync("Sound/none", [&](AudioClipPtr clip) { missingWasNull = !clip; ++calls; });
  EXPECT_EQ(calls, 0) << "never inside the call";
  Frames(1);
  EXPECT_EQ(calls, 2);
  ASSERT_TRUE(found);
  // Both ways of loading share one cache, so the pointers are equal and not just the contents.
  EXPECT_EQ(found, audio().LoadClip("Sound/short"));
  EXPECT_TRUE(missingWasNull);
  EXPECT_TRUE(Logged("no clip at \"Sound/none\""));
  Frames(2);
  EXPECT_EQ(calls, 2) << "each callback runs once";
}

TEST_F(SilentAudioTest, OverlappingOneShotsAreAllLoggedAndSoundForTheirLength) {
  AudioSource& sfx = Player("Sound");
  AudioClipPtr shortClip = audio().LoadClip("Sound/short");
  sfx.PlayOneShot(shortClip);
  sfx.PlayOneShot(shortClip, 0.5f);
  sfx.PlayOneShot(audio().LoadClip("Sound/long"));
  EXPECT_EQ(audio().voiceCount(), 3) << "one-shots overlap";
  EXPECT_EQ(audio().playLog().count("Sound/short"), 2);
  EXPECT_EQ(audio().playLog().count("Sound/long"), 1);
  ASSERT_EQ(audio().playLog().plays().size(), 3u);
  const AudioPlay& second = audio().playLog().plays()[1];
  EXPECT_EQ(second.player, "Sound");
  EXPECT_TRUE(second.oneShot);
  EXPECT_FLOAT_EQ(second.gain, 0.5f);

  Frames(20);  // a third of a second
  EXPECT_EQ(audio().voiceCount(), 3);
  // Now 40 frames in all, about 0.67 s at 60 a second: past the 30 frames of the short clips and
  // far from the 300 of the long one. Both checks keep ten frames away from the short clips' end,
  // so rounding cannot tip them.
  Frames(20);
  EXPECT_EQ(audio().voiceCount(), 1) << "the half-second clips are over, the long one is not";
  EXPECT_TRUE(sfx.isPlaying());
  sfx.Stop();
  EXPECT_FALSE(sfx.isPlaying());
  EXPECT_EQ(audio().playLog().total(), 3) << "stopping does not touch the log";
}

TEST_F(SilentAudioTest, OwnClipRestartsOnPlayAndLoopsWhenAsked) {
  AudioSource& music = Player("Music");
  music.SetClip(audio().LoadClip("Sound/short"));
  music.SetLoop(true);
  music.Play();
  music.PlayOneShot(audio().LoadClip("Sound/short"));
  music.Play();  // replaces the first play of the own clip, not the one-shot
  EXPECT_EQ(audio().voiceCount(), 2);
  // One second, twice the clip's length, so the one-shot is over and the loop has had to start
  // again.
  Frames(60);
  EXPECT_TRUE(music.isPlaying()) << "a looping clip outlasts its length";
  EXPECT_EQ(audio().voiceCount(), 1) << "the one-shot has ended";
  EXPECT_TRUE(audio().playLog().plays().front().loop);
  music.Stop();
  EXPECT_FALSE(music.isPlaying());
}

TEST_F(SilentAudioTest, MutedPlayersAndGroupsStillPlayAtGainZero) {
  auto sfxGroup = std::make_shared<AudioMixerGroup>("SFX");
  AudioSource& sfx = Player("Sound");
  sfx.SetOutputAudioMixerGroup(sfxGroup);
  sfx.SetVolume(0.8f);
  sfxGroup->SetVolume(0.5f);
  AudioClipPtr clip = audio().LoadClip("Sound/short");
  sfx.PlayOneShot(clip);
  sfxGroup->SetMute(true);
  sfx.PlayOneShot(clip);
  sfxGroup->SetMute(false);
  sfx.SetMute(true);
  sfx.PlayOneShot(clip);
  auto& plays = audio().playLog().plays();
  ASSERT_EQ(plays.size(), 3u);
  // Player volume times group volume: 0.8 * 0.5 = 0.4. The log keeps the gain as it was when the
  // play began, so the group mute that follows leaves this entry unchanged.
  EXPECT_FLOAT_EQ(plays[0].gain, 0.4f);
  EXPECT_FLOAT_EQ(plays[1].gain, 0.0f) << "group muted";
  EXPECT_FLOAT_EQ(plays[2].gain, 0.0f) << "player muted";
  EXPECT_EQ(audio().voiceCount(), 3) << "muted sounds play on, unheard";
}

TEST_F(SilentAudioTest, DisabledOrDestroyedPlayersFallSilent) {
  AudioClipPtr clip = audio().LoadClip("Sound/long");
  AudioSource& a = Player("A");
  AudioSource& b = Player("B");
  a.PlayOneShot(clip);
  b.PlayOneShot(clip);
  // Disabling silences the player at once, whereas the destroyed one below is checked only after a
  // frame has run.
  a.SetEnabled(false);
  EXPECT_FALSE(a.isPlaying());
  a.PlayOneShot(clip);
  EXPECT_TRUE(Logged("cannot PlayOneShot while the player is disabled"));
  EXPECT_EQ(audio().playLog().total(), 2) << "a refused play is not logged";
  scene().Destroy(b.gameObject());
  Frames(1);
  // The clip lasts five seconds, so neither voice can have run out by itself after one frame.
  EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(SilentAudioTest, VoicesWaitWhileTheApplicationIsPaused) {
  AudioSource& sfx = Player();
  sfx.PlayOneShot(audio().LoadClip("Sound/short"));
  engine().SetPaused(true);
  // Twice the clip's 30 frames. Only the 20 + 20 frames stepped after the pause count towards its
  // end.
  Frames(60);
  EXPECT_TRUE(sfx.isPlaying());
  engine().SetPaused(false);
  Frames(20);
  EXPECT_TRUE(sfx.isPlaying()) << "the paused second did not count";
  Frames(20);
  EXPECT_FALSE(sfx.isPlaying());
}

TEST_F(SilentAudioTest, UnknownLengthSoundsUntilTheEndOfItsFrame) {
  dir_.Write("Sound/music.ogg", "OggS and the rest of a stream");
  AudioSource& sfx = Player();
  sfx.PlayOneShot(audio().LoadClip("Sound/music"));
  EXPECT_TRUE(sfx.isPlaying());
  Frames(1);
  EXPECT_FALSE(sfx.isPlaying());
}

TEST_F(SilentAudioTest, ProbeReportsDeviceAndPlays) {
  AudioSource& sfx = Player("Sound");
  EXPECT_NE(ProbeValue("audio").find("\"counts\":{}"), std::string::npos) << "a player alone brings the probe";
  sfx.PlayOneShot(audio().LoadClip("Sound/short"));
  // Moves the frame count on between the two plays, so the probe has a play on frame 1 to report
  // while both still add up under one path.
  Frames(1);
  sfx.PlayOneShot(audio().LoadClip("Sound/short"));
  std::string probe = ProbeValue("audio");
  EXPECT_NE(probe.find("\"device\":\"off\""), std::string::npos) << probe;
  EXPECT_NE(probe.find("\"counts\":{\"Sound/short\":2}"), std::string::npos) << probe;
  EXPECT_NE(probe.find("\"frame\":1"), std::string::npos) << probe;
  EXPECT_NE(probe.find("\"player\":\"Sound\""), std::string::npos) << probe;
}

}  // namespace
}  // namespace plat
