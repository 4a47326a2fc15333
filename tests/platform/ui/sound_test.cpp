/*
 * Checks where a button's click sound goes: to the engine's Audio by default, to the game's player
 * once one is set, and nowhere while sounds are switched off. The fixture writes a small WAV into
 * a packaged folder first, so that the default sound has a file to play.
 */
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/ui/gbutton.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_sound.h"
#include "testkit/sandboxes.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

// A 0.1 s silent 16-bit mono WAV.
void WriteWav(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  // 22050 / 10 = 2205 samples of 2 bytes each make 4410 bytes of data.
  const std::uint32_t rate = 22050, samples = rate / 10, data = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  // The 36 counts the bytes between the size field and the samples: 4 for WAVE, 24 for the fmt
  // chunk, 8 for the data chunk's header.
  out.write("RIFF", 4), u32(36 + data), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  out.write("data", 4), u32(data);
  std::vector<char> zeros(data, 0);
  out.write(zeros.data(), data);
}

class UiSound : public UiTest {
 protected:
  UiSound() {
    WriteWav(dir / "Sound/btnClick.wav");
    // The request list is shared between tests, and the test below counts its entries.
    UISound::ClearRequests();
  }
  ~UiSound() override { UISound::SetPlayer(nullptr); }
  testkit::PackagedFolder dir;
};

TEST_F(UiSound, ButtonClicksPlayThroughTheEngineAudioUnlessSwitchedOff) {
  auto btn = std::static_pointer_cast<GButton>(UIPackage::CreateObject("TestKit", "Btn"));
  root().AddChild(btn);
  UIConfig::Get().buttonSound = "Sound/btnClick";
  UIConfig::Get().buttonSoundVolume = 0.5f;
  Tap({10, 10});
  EXPECT_EQ(Audio::Get().playLog().count("Sound/btnClick"), 1);
  EXPECT_TRUE(Audio::Get().playLog().plays().back().oneShot);
  UIConfig::Get().soundsEnabled = false;
  Tap({10, 10});
  EXPECT_EQ(Audio::Get().playLog().count("Sound/btnClick"), 1) << "the kit's sounds follow the switch";
  UIConfig::Get().soundsEnabled = true;
  btn->sound = "Sound/other";  // the button's own sound goes to the game's player when it has one
  std::vector<std::string> heard;
  UISound::SetPlayer([&](const std::string& path, float) { heard.push_back(path); });
  Tap({10, 10});
  EXPECT_EQ(heard, std::vector<std::string>{"Sound/other"});
  // The first and third taps; the one made with sounds off leaves no request.
  EXPECT_EQ(UISound::requests().size(), 2u);
}

}  // namespace
}  // namespace plat::ui
