/*
 * Runs the sound service on a headless engine and judges it by what it leaves behind: stored
 * switches, the UI kit's sound flag, the two players and the play log. The service is built by the
 * first SoundTool::inst() of an engine run and reads the stored switches then, so a test that
 * needs a stored value writes it before that call. Effects go through one player, by path or by
 * clip, and the mute switch governs both ways. The clip cache is tested beside it, because it also
 * fills over frames and is emptied when the engine run ends.
 */
#include "game/audio/sound_tool.h"

#include <gtest/gtest.h>

#include "testkit/testkit.h"

#include <memory>

#include "game/audio/sound_cache.h"
#include "testkit/sandboxes.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_fixture.h"
#include "platform/ui/ui_config.h"

namespace tangent {
namespace {

// A headless engine whose packaged folder holds two short effects, and a store of its own.
class SoundToolTest : public testkit::EngineTest {
 protected:
  // The clips are written before a test body runs, so they are in place before the service first
  // looks for one.
  SoundToolTest() {
    packaged.Write("Sound/btnClick.wav", testkit::WavBytes(0.5));
    packaged.Write("Sound/hitCircle.wav", testkit::WavBytes(0.5));
    packaged.Write("Sound/one_min_passed.wav", testkit::WavBytes(0.2));
  }

  plat::Preferences& store() { return plat::Prefs(); }
  // Counts the plays logged under a clip's path, which has no file extension: "Sound/btnClick" for
  // btnClick.wav.
  int Plays(const char* clip) { return plat::Audio::Get().playLog().count(clip); }

  testkit::PrefsSandbox prefs;
  testkit::PackagedFolder packaged;
};

TEST_F(SoundToolTest, FirstStartWritesBothSwitchesAsZeroAndBuildsTheSoundObject) {
  SoundTool& tool = SoundTool::inst();
  // The fallback of -1 tells a switch that was written as 0 from one that was never written.
  EXPECT_EQ(store().GetInt("sfx_mute", -1), 0);
  EXPECT_EQ(store().GetInt("music_mute", -1), 0);
  EXPECT_FALSE(tool.sfxMute());
  EXPECT_TRUE(plat::ui::UIConfig::Get().soundsEnabled);
  plat::GameObject* sound = scene().Find("Sound");
  ASSERT_NE(sound, nullptr);
  // Both players sit on one object, so only their order among its components tells them apart.
  auto players = sound->GetComponents<plat::AudioSource>();
  ASSERT_EQ(players.size(), 2u);
  EXPECT_EQ(players[0], tool.musicPlayer()) << "music is the first player";
  EXPECT_EQ(players[1], tool.sfxPlayer());
  EXPECT_TRUE(scene().SurvivesSceneLoad(*sound));
}

TEST_F(SoundToolTest, StoredMuteSilencesEffectsAndTheKitUntilToggled) {
  // Has to come before the first inst(), which is when the stored switch takes effect.
  store().SetInt("sfx_mute", 1);
  testkit::LogRecorder log;
  SoundTool& tool = SoundTool::inst();
  int updates = 0;
  // A call without a parameter adds 1 and a call with one adds 100, so a total of 1 proves both a
  // single call and an empty parameter.
  EventListener onMute = [&](const std::any& p) { updates += p.has_value() ? 100 : 1; };
  tool.AddListener(SoundEvent::MUTE_UPDATE, onMute);

  EXPECT_TRUE(tool.sfxMute());
  EXPECT_FALSE(plat::ui::UIConfig::Get().soundsEnabled);
  tool.PlaySoundEffect("Sound/btnClick", false);
  // The clip does not exist, so an attempt to load it would log a warning; the absence of one
  // shows that the mute check comes before the load.
  tool.PlaySoundEffect("Sound/none", false);
  EXPECT_EQ(Plays("Sound/btnClick"), 0);
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Sound/none"), 0) << "muted: not even loaded";

  tool.SetSfxMute(!tool.sfxMute());
  EXPECT_EQ(updates, 1) << "MUTE_UPDATE with no parameter";
  EXPECT_EQ(store().GetInt("sfx_mute", -1), 0);
  EXPECT_TRUE(plat::ui::UIConfig::Get().soundsEnabled);
  tool.PlaySoundEffect("Sound/btnClick", false);
  EXPECT_EQ(Plays("Sound/btnClick"), 1);
  tool.SetMusicMute(true);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(store().GetInt("music_mute", -1), 1);
  EXPECT_TRUE(plat::ui::UIConfig::Get().soundsEnabled) << "the music switch leaves the kit alone";
  // The listener refers to the local counter, and the service outlives this test body, so it is
  // detached here.
  tool.RemoveListener(SoundEvent::MUTE_UPDATE, onMute);
}

// Only 1 is shown to mean muted. A stored 2 reads as off, and the first access replaces it with 0
// in the store.
TEST_F(SoundToolTest, SwitchStoredAsTwoReadsAsOffAndIsWrittenBackAsZero) {
  store().SetInt("sfx_mute", 2);
  store().SetInt("music_mute", 2);
  SoundTool& tool = SoundTool::inst();
  EXPECT_FALSE(tool.sfxMute());
  EXPECT_FALSE(tool.musicMute());
  EXPECT_EQ(store().GetInt("sfx_mute"), 0);
  EXPECT_EQ(store().GetInt("music_mute"), 0);
}

TEST_F(SoundToolTest, EffectsOverlapAndMutingSilencesWhatIsSounding) {
  SoundTool& tool = SoundTool::inst();
  tool.PlaySoundEffect("Sound/btnClick", false);
  tool.PlaySoundEffect("Sound/hitCircle", false);
  EXPECT_EQ(Plays("Sound/btnClick"), 1);
  EXPECT_EQ(Plays("Sound/hitCircle"), 1);
  plat::AudioSource* sfx = tool.sfxPlayer();
  EXPECT_TRUE(plat::Audio::Get().IsPlaying(*sfx));
  // Both effects go through the same player, yet each has its own voice, so the count is 2.
  EXPECT_EQ(plat::Audio::Get().voiceCount(), 2) << "the second did not cut the first";
  tool.SetSfxMute(true);
  // Muting works on the gain of the player, so the voices keep running and unmuting brings the
  // gain back to 1.
  EXPECT_EQ(sfx->gain(), 0.0f);
  EXPECT_TRUE(plat::Audio::Get().IsPlaying(*sfx)) << "silenced, not stopped";
  tool.SetSfxMute(false);
  EXPECT_EQ(sfx->gain(), 1.0f);
}

TEST_F(SoundToolTest, MissingClipWarnsAndPlaysNothing) {
  testkit::LogRecorder log;
  SoundTool::inst().PlaySoundEffect("Sound/none", false);
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Failed to load resource   Sound/none"), 1);
  EXPECT_EQ(plat::Audio::Get().playLog().total(), 0);
}

TEST_F(SoundToolTest, LoopingEffectBecomesThePlayersOwnClipAndMixersRouteThePlayers) {
  SoundTool& tool = SoundTool::inst();
  auto sfxGroup = std::make_shared<plat::AudioMixerGroup>("sfx");
  auto musicGroup = std::make_shared<plat::AudioMixerGroup>("music");
  tool.SetMusicMixer(musicGroup);
  tool.SetSfxMixer(sfxGroup);
  EXPECT_EQ(tool.musicPlayer()->outputAudioMixerGroup(), musicGroup);
  EXPECT_EQ(tool.sfxPlayer()->outputAudioMixerGroup(), sfxGroup);

  auto clip = plat::Audio::Get().LoadClip("Sound/hitCircle");
  // A looping effect occupies the player's own clip slot, which is why clip() and loop() can be
  // checked on the player.
  tool.PlaySoundEffect(clip, true);
  EXPECT_EQ(tool.sfxPlayer()->clip(), clip);
  EXPECT_TRUE(tool.sfxPlayer()->loop());
  tool.PlaySoundEffect(plat::AudioClipPtr(), false);  // null: nothing
  // The looping play is logged once and the null clip adds nothing, so the total stays at 1.
  EXPECT_EQ(plat::Audio::Get().playLog().total(), 1);
}

TEST_F(SoundToolTest, MutedEffectsSilenceThePlayByClipCallToo) {
  SoundTool& tool = SoundTool::inst();
  auto clip = plat::Audio::Get().LoadClip("Sound/hitCircle");
  // Without a loaded clip the muted calls below would play nothing anyway, and the test would
  // prove nothing.
  ASSERT_NE(clip, nullptr);
  tool.SetSfxMute(true);
  tool.PlaySoundEffect(clip, false);
  tool.PlaySoundEffect(clip, true);
  EXPECT_EQ(plat::Audio::Get().playLog().total(), 0);
  EXPECT_EQ(tool.sfxPlayer()->clip(), nullptr) << "a muted looping call does not even take the clip";
  tool.SetSfxMute(false);
  tool.PlaySoundEffect(clip, false);
  EXPECT_EQ(Plays("Sound/hitCircle"), 1);
}

TEST_F(SoundToolTest, SoundCacheRequestsTheMinuteSignalOnceOnALaterFrame) {
  // The flag is static, so this also checks that no earlier test left the cache started.
  ASSERT_FALSE(SoundCache::hasInit()) << "nothing else in this program starts the cache";
  SoundCache::Init();
  EXPECT_EQ(SoundCache::clock, nullptr) << "never inside the call";
  // The request made by Init is completed by a frame step, so the clip appears only after this.
  Frames(1);
  ASSERT_NE(SoundCache::clock, nullptr);
  EXPECT_EQ(SoundCache::clock->path(), "Sound/one_min_passed");
  auto first = SoundCache::clock;
  SoundCache::Init();
  Frames(1);
  EXPECT_EQ(SoundCache::clock, first) << "a second Init requests nothing";
}

// Uses no fixture, because it needs two engine runs inside one test and must look at the cache
// between them.
TEST(SoundToolRuns, TheNextEngineRunStartsAFreshServiceAndCache) {
  testkit::PackagedFolder packaged;
  packaged.Write("Sound/one_min_passed.wav", testkit::WavBytes(0.2));
  int heard = 0;
  {
    testkit::StandardEngine first;
    SoundTool& tool = SoundTool::inst();
    tool.SetSfxMixer(std::make_shared<plat::AudioMixerGroup>("sfx"));
    // Deliberately never removed: only the end of the run can take this listener away.
    tool.AddListener(SoundEvent::MUTE_UPDATE, EventListener([&heard](const std::any&) { ++heard; }));
    SoundCache::Init();
    first.Step();
    ASSERT_NE(SoundCache::clock, nullptr);
  }
  EXPECT_EQ(SoundCache::clock, nullptr) << "the clip went with its run";
  EXPECT_FALSE(SoundCache::hasInit());
  {
    testkit::StandardEngine second;
    SoundTool& tool = SoundTool::inst();
    EXPECT_EQ(tool.sfxMixer(), nullptr);
    EXPECT_EQ(tool.ListenerCount(SoundEvent::MUTE_UPDATE), 0u);
    // The counter outlives both runs, so a listener left over from the first would raise it here.
    tool.SendEvent(SoundEvent::MUTE_UPDATE);
    EXPECT_EQ(heard, 0) << "the first run's listener is gone";
    ASSERT_NE(tool.sfxPlayer(), nullptr);
    EXPECT_EQ(tool.sfxPlayer()->outputAudioMixerGroup(), nullptr);
  }
}

}  // namespace
}  // namespace tangent
