/*
 * Checks how a text resource reaches its callback, both when the load is synchronous and when it
 * is put off to a later frame. Each test loads one path that exists and one that does not, and
 * keeps what the callbacks got in shared records. A missing resource must still call back, with
 * null, and log one warning.
 */
#include "game/assets/asset_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "game/core/core.h"
#include "testkit/sandboxes.h"

namespace tangent {
namespace {

// A packaged folder of its own with one text file, on a headless engine.
class AssetManagerTest : public testkit::EngineTest {
 protected:
  // The file has its extension here, while the tests ask for Langue/en_code without one.
  AssetManagerTest() { packaged.Write("Langue/en_code.xml", "<texts/>"); }

  // What a callback received: nothing yet, or the text (empty for null).
  struct Received {
    // Kept apart from the text, so a callback given null can be told from one that never ran.
    bool called = false;
    std::optional<std::string> text;
  };
  // The callback shares ownership of the record, so it stays valid when the call comes on a later
  // frame.
  std::function<void(TextAssetPtr)> Into(std::shared_ptr<Received> r) {
    return [r](TextAssetPtr asset) {
      r->called = true;
      if (asset) r->text = asset->text;
    };
  }

  testkit::PackagedFolder packaged;
};

TEST_F(AssetManagerTest, SynchronousLoadCallsBackBeforeReturningWithTheResourceOrNull) {
  testkit::LogRecorder log;
  auto found = std::make_shared<Received>(), missing = std::make_shared<Received>();
  AssetManager::LoadResource<TextAssetPtr>("Langue/en_code", Into(found), false);
  EXPECT_TRUE(found->called);
  EXPECT_EQ(found->text, "<texts/>");
  AssetManager::LoadResource<TextAssetPtr>("Langue/xx_code", Into(missing), false);
  EXPECT_TRUE(missing->called);
  EXPECT_EQ(missing->text, std::nullopt);
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Failed to load resource   Langue/xx_code"), 1);
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Failed to load resource   Langue/en_code"), 0);
}

TEST_F(AssetManagerTest, AsynchronousLoadCallsBackOnALaterFrameWithOrWithoutACore) {
  // The round with a Core goes first and removes it at its end, which leaves the second round
  // without one.
  for (bool withCore : {true, false}) {
    if (withCore) scene().CreateObject("Core").AddComponent<Core>();
    ASSERT_EQ(Core::Find() != nullptr, withCore);
    // A new recorder for each round, so the expected count of one warning is not mixed with the
    // other round's.
    testkit::LogRecorder log;
    auto found = std::make_shared<Received>(), missing = std::make_shared<Received>();
    AssetManager::LoadResource<TextAssetPtr>("Langue/en_code", Into(found), true);
    AssetManager::LoadResource<TextAssetPtr>("Langue/xx_code", Into(missing), true);
    EXPECT_FALSE(found->called) << "never inside the call";
    EXPECT_FALSE(missing->called);
    Frames(1);
    EXPECT_TRUE(found->called) << (withCore ? "core routine" : "no core");
    EXPECT_EQ(found->text, "<texts/>");
    EXPECT_TRUE(missing->called);
    EXPECT_EQ(missing->text, std::nullopt);
    EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Failed to load resource   Langue/xx_code"), 1);
    // Destroyed at once and not at the end of a frame, because the next round checks straight away
    // that no Core is found.
    if (withCore) scene().DestroyImmediate(Core::inst().gameObject());
  }
}

}  // namespace
}  // namespace tangent
