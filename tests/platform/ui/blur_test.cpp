// Images and loaders share one blur: a new size makes one filtered texture from the image
// file, the same size again changes nothing (no second load), 0 or less removes it, and a
// texture given directly is shown as given.
#include <string>

#include "platform/core/log.h"
#include "platform/ui/gimage.h"
#include "platform/ui/gloader.h"
#include "platform/ui/ui_textures.h"
#include "testkit/sandboxes.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

// The two kinds name their source setter differently; these overloads let one typed test body
// serve both.
void SetSource(GImage& image, const std::string& path) { image.SetTexturePath(path); }
void SetSource(GLoader& loader, const std::string& path) { loader.SetURL(path); }

template <class Kind>
class Blur : public UiTest {
 protected:
  Blur() {
    testkit::WritePng(dir / "UI/Pics/edge.png", 64, 16, 0xFFFFFFFF);
    // The comparison adds 1 for a warning and 0 for other levels, so warnings counts failed loads
    // without keeping their text.
    sub = Log::Subscribe([this](LogLevel level, const std::string&) { warnings += level == LogLevel::Warning; });
  }
  ~Blur() override {
    // The subscriber holds this, so it has to go before the fixture does.
    Log::Unsubscribe(sub);
  }
  testkit::PackagedFolder dir;
  Kind shown;
  int warnings = 0, sub = 0;
};

using Kinds = ::testing::Types<GImage, GLoader>;
TYPED_TEST_SUITE(Blur, Kinds);

TYPED_TEST(Blur, ANewSizeMakesOneFilteredTextureAndZeroRemovesIt) {
  auto& shown = this->shown;
  SetSource(shown, "UI/Pics/edge");
  const TexturePtr plain = shown.texture();
  ASSERT_NE(plain, nullptr);
  shown.SetBlur(0.25f);
  EXPECT_FLOAT_EQ(shown.blur(), 0.25f);
  const TexturePtr blurred = shown.texture();
  ASSERT_NE(blurred, nullptr);
  EXPECT_NE(blurred, plain);
  EXPECT_EQ(blurred, BlurredUITexture("UI/Pics/edge", 0.25f)) << "the filter's one texture per image and size";
  shown.SetBlur(0.25f);
  EXPECT_EQ(shown.texture(), blurred);
  shown.SetBlur(-1);
  EXPECT_EQ(shown.blur(), 0) << "less than 0 is no blur";
  EXPECT_EQ(shown.texture(), plain);

  // Setting a texture directly replaces the path as the source, so the blur that follows has no
  // image file to filter and the same pointer must come back.
  shown.SetTexture(plain);
  shown.SetBlur(0.5f);
  EXPECT_EQ(shown.texture(), plain) << "a texture given directly is not filtered";
}

TYPED_TEST(Blur, TheSameSizeAgainLoadsNothingAgain) {
  auto& shown = this->shown;
  SetSource(shown, "UI/Pics/none");
  EXPECT_EQ(shown.texture(), nullptr);
  shown.SetBlur(0.1f);
  EXPECT_EQ(shown.texture(), nullptr);
  // The source and the first blur each try the missing file, hence at least 2 warnings. The
  // texture is null after both, so a null texture must not be taken as a reason to load again: the
  // repeated size has to leave the count as it is.
  const int afterBlur = this->warnings;
  EXPECT_GE(afterBlur, 2) << "each load of the missing image warns";
  shown.SetBlur(0.1f);
  EXPECT_EQ(shown.texture(), nullptr);
  EXPECT_EQ(this->warnings, afterBlur);
}

}  // namespace
}  // namespace plat::ui
