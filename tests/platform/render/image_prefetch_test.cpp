// Images decoded on the worker pool before the engine draws them: the loaders get exactly the file
// they would have decoded themselves, once, and anything else (an image whose decode has not come
// yet among it) falls through to their own loading.
#include "platform/render/image_prefetch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/app/engine.h"
#include "platform/app/graphics.h"
#include "platform/resources/resources.h"
#include "platform/ui/ui_textures.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

class ImagePrefetchTest : public testkit::EngineTest {
 protected:
  // The files are on disk before a test body builds its prefetch; written later, they could be
  // missed by a decode already under way.
  ImagePrefetchTest() {
    testkit::WritePng(packaged_ / "UI/Pic/wide.png", 12, 5, 0xff0000ffu);
    testkit::WritePng(packaged_ / "UI/Pic/other.png", 3, 3, 0x00ff00ffu);
    packaged_.Write("UI/Pic/broken.png", "not a picture");
  }
  SDL_Renderer* renderer() { return engine().graphics().renderer(); }
  // Images are named without an extension, but the prefetch compares against the file itself, so
  // the extension is added here.
  fs::path File(const std::string& path) { return packaged_ / (path + ".png"); }
  // The decodes are done and their completions delivered, as a frame would.
  void DecodesArrive() {
    // The order matters: delivering first could miss a decode still running, and idle workers
    // alone do not hand over their results.
    engine().workers().WaitUntilIdle();
    engine().workers().DeliverCompletions();
  }

  testkit::PackagedFolder packaged_;
};

TEST_F(ImagePrefetchTest, GivesTheDecodedImageOnceAndSharesItWhileHeld) {
  ImagePrefetch prefetch({"UI/Pic/wide"});
  ASSERT_TRUE(prefetch.knows("UI/Pic/wide"));
  DecodesArrive();
  ASSERT_TRUE(prefetch.decoded("UI/Pic/wide"));
  TexturePtr first = prefetch.TextureFor("UI/Pic/wide", File("UI/Pic/wide"), renderer());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->width(), 12);
  EXPECT_EQ(first->height(), 5);
  EXPECT_EQ(prefetch.TextureFor("UI/Pic/wide", File("UI/Pic/wide"), renderer()), first) << "a second ask uploads it again";
  // This drops the last texture held outside the prefetch. The next ask comes back empty, so the
  // prefetch itself must not keep the texture alive.
  first.reset();
  EXPECT_FALSE(prefetch.TextureFor("UI/Pic/wide", File("UI/Pic/wide"), renderer())) << "dropped, it is the caller's to load again";
  EXPECT_FALSE(prefetch.knows("UI/Pic/wide"));
}

TEST_F(ImagePrefetchTest, LeavesToTheCallerWhatItCannotVouchFor) {
  ImagePrefetch prefetch({"UI/Pic/wide", "UI/Pic/broken", "UI/Pic/missing"});
  DecodesArrive();
  struct Case {
    const char* path;
    fs::path file;
    const char* why;
  };
  // In the first case the decode of wide.png succeeded, and only the differing file makes the
  // prefetch refuse it. A refusal also forgets the name, which the second check below relies on.
  for (const Case& c : {Case{"UI/Pic/wide", File("UI/Pic/other"), "the caller reads another file (an overlay)"},
                        Case{"UI/Pic/broken", File("UI/Pic/broken"), "the file does not decode"},
                        Case{"UI/Pic/missing", File("UI/Pic/missing"), "the file is missing"},
                        Case{"UI/Pic/other", File("UI/Pic/other"), "not prefetched"}}) {
    EXPECT_FALSE(prefetch.TextureFor(c.path, c.file, renderer())) << c.why;
    EXPECT_FALSE(prefetch.knows(c.path)) << c.why << ": asked once, it is not offered again";
  }
}

TEST_F(ImagePrefetchTest, AnImageAskedForBeforeItsDecodeCameIsTheCallersWithoutAWait) {
  ImagePrefetch prefetch({"UI/Pic/wide"});
  // The worker may already have finished decoding, but nothing is handed over until completions
  // are delivered, so the outcome does not depend on timing.
  EXPECT_FALSE(prefetch.TextureFor("UI/Pic/wide", File("UI/Pic/wide"), renderer()))
      << "no completion delivered yet: the caller loads it itself";
  EXPECT_FALSE(prefetch.knows("UI/Pic/wide"));
  // The completion now arrives for a name already given up, and must not bring it back.
  DecodesArrive();
  EXPECT_FALSE(prefetch.decoded("UI/Pic/wide")) << "the late decode is dropped";
  EXPECT_FALSE(prefetch.TextureFor("UI/Pic/wide", File("UI/Pic/wide"), renderer()));
}

TEST_F(ImagePrefetchTest, UntakenImagesGoWithTheModule) {
  // Under the leak checker: decoded surfaces nobody asked for are freed, also when the module
  // is moved into the engine first.
  engine().Add<ImagePrefetch>(ImagePrefetch({"UI/Pic/wide", "UI/Pic/other"}));
  // The temporary that asked for the decodes is gone by now; the module in the engine must have
  // taken over its names.
  EXPECT_TRUE(engine().findModule<ImagePrefetch>()->knows("UI/Pic/other"));
  ImagePrefetch arrived({"UI/Pic/wide"});
  // Delivers for both prefetches, so the module's completions arrive after its move. The local one
  // is then destroyed with a decoded image nobody took.
  DecodesArrive();
  EXPECT_TRUE(arrived.decoded("UI/Pic/wide"));
}

TEST_F(ImagePrefetchTest, KitLoadsPrefetchedImagesFromTheModuleAndTheRestFromResources) {
  auto& prefetch = engine().Add<ImagePrefetch>(ImagePrefetch({"UI/Pic/wide"}));
  DecodesArrive();
  TexturePtr wide = ui::LoadUITexture("UI/Pic/wide");
  ASSERT_TRUE(wide);
  // Gives the same texture only because wide still holds it; a separate load by the kit would show
  // up here as a different pointer.
  EXPECT_EQ(prefetch.TextureFor("UI/Pic/wide", File("UI/Pic/wide"), renderer()), wide);
  TexturePtr other = ui::LoadUITexture("UI/Pic/other");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->width(), 3);
  EXPECT_EQ(Resources::Get().LoadTexture("UI/Pic/other"), other) << "not prefetched: the resources' cache has it";
}

}  // namespace
}  // namespace plat
