/*
 * Checks how packaged files are looked up, decoded, cached and released through the shared
 * Resources object. A fixture writes a small package folder before each test, and the tests ask
 * for its files by path, at once or through callbacks that run in a later frame. Textures are
 * shared per path, so several checks rest on who still holds a reference.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/resources/resources.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

class ResourcesTest : public testkit::EngineTest {
 protected:
  // The folder is a member and therefore exists before this body runs, so the files are in place
  // before a test asks for them.
  ResourcesTest() {
    dir_.Write("StageData/map1.json", R"({"id":1})");
    dir_.Write("Langue/en.xml", "<a/>");
    testkit::WritePng(dir_ / "Img/dot.png", 4, 4, 0xFFFFFFFF);
  }
  testkit::PackagedFolder dir_;
};

TEST_F(ResourcesTest, SyncLookupByPathWithoutExtension) {
  auto& r = Resources::Get();
  EXPECT_EQ(r.LoadText("StageData/map1").value_or(""), R"({"id":1})");
  EXPECT_EQ(r.LoadText("Langue/en").value_or(""), "<a/>");
  auto bytes = r.LoadBytes("StageData/map1.json");
  ASSERT_TRUE(bytes);
  // The text {"id":1} is eight characters long, with no line feed added.
  EXPECT_EQ(bytes->size(), 8u);
  TexturePtr t = r.LoadTexture("Img/dot");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(r.LoadTexture("Img/dot"), t) << "one texture per path";
}

TEST_F(ResourcesTest, MissingOrEscapingPathsGiveNull) {
  auto& r = Resources::Get();
  EXPECT_FALSE(r.LoadText("StageData/map99"));
  EXPECT_EQ(r.LoadTexture("Img/none"), nullptr);
  EXPECT_FALSE(r.LoadText("../outside"));
  EXPECT_FALSE(r.LoadText("/etc/passwd"));
}

TEST_F(ResourcesTest, AsyncResultsArriveOnALaterFrameOnTheMainThread) {
  std::optional<std::string> text;
  TexturePtr tex;
  // A separate flag, because an empty result alone would not show whether the callback ran at all.
  bool missingCalled = false;
  int frameAsked = engine().time().frameCount;
  // The callbacks write to locals by reference, so they have to run before the test returns; the
  // Frames call below sees to that.
  Resources::Get().LoadTextAsync("StageData/map1", [&](std::optional<std::string> t) { text = std::move(t); });
  Resources::Get().LoadTextureAsync("Img/dot", [&](TexturePtr t) { tex = std::move(t); });
  Resources::Get().LoadTextAsync("Nope/none", [&](std::optional<std::string> t) { missingCalled = !t.has_value(); });
  EXPECT_FALSE(text) << "never inside the call";
  Frames(1);  // the frame in which they were asked for is still running the current one
  EXPECT_EQ(text.value_or(""), R"({"id":1})");
  EXPECT_TRUE(tex);
  EXPECT_TRUE(missingCalled);
  EXPECT_GT(engine().time().frameCount, frameAsked);
}

// Downloaded or saved pictures arrive as bytes, not as packaged resources.
TEST_F(ResourcesTest, ImageBytesDecodeIntoATextureAndOtherBytesGiveNull) {
  testkit::WritePng(dir_ / "wide.png", 6, 3, 0xFF0000FF);
  auto bytes = Resources::Get().LoadBytes("wide.png");
  ASSERT_TRUE(bytes);
  TexturePtr t = Resources::Get().DecodeTexture(*bytes, "wide.png");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 6);
  EXPECT_EQ(t->height(), 3);

  const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  // Three kinds of bad input: nothing, plain text, and a PNG cut inside its header. Twenty bytes
  // hold the signature (8), the chunk length and type (8) and the width (4), but not the height.
  for (const auto& bad : {std::vector<std::uint8_t>{}, garbage, std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 20)})
    EXPECT_EQ(Resources::Get().DecodeTexture(bad, "bad"), nullptr) << bad.size() << " bytes";
}

TEST_F(ResourcesTest, UnloadingUnusedAssetsKeepsWhatIsStillDrawn) {
  testkit::WritePng(dir_ / "Img/other.png", 2, 2, 0xFFFFFFFF);
  auto& r = Resources::Get();
  // The sprite holds a reference to its texture, and that alone keeps "Img/dot" in use.
  SpritePtr held = r.LoadSprite("Img/dot");
  ASSERT_TRUE(r.LoadTexture("Img/other"));
  // Two textures are cached, but the result for "Img/other" was dropped right after its check, so
  // one is released.
  EXPECT_EQ(r.UnloadUnusedAssets(), 1);
  EXPECT_EQ(r.LoadTexture("Img/dot"), held->texture) << "still in use, still cached";
  EXPECT_EQ(r.UnloadUnusedAssets(), 0);
  // Drops the last reference, so the texture that survived the two earlier calls is now released.
  held.reset();
  EXPECT_EQ(r.UnloadUnusedAssets(), 1);
}

}  // namespace
}  // namespace plat
