/*
 * Checks how UI packages are loaded, kept, dropped and waited for, and how the text parser turns
 * bracket tags into the kit's markup. A load from the resources finishes inside the call, while a
 * bundle load stays pending until its loader reports back, and callbacks gather in the meantime.
 * Failed loads also end the waiting, so a package never blocks its own next load. Package lists
 * and the loading state are static in UITool, so the order of calls within a test matters.
 */
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "game/ui/framework/my_ubb_parser.h"
#include "game/ui/framework/ui_tool.h"
#include "platform/ui/rich_text.h"

namespace tangent {
using namespace testkit;  // the window framework's fixtures

namespace {

using Names = std::vector<std::string>;
using UIToolTest = FrameworkTest;

TEST_F(UIToolTest, APackageLoadedForTheWholeRunStaysWhenTheOthersGo) {
  // The flag says whether RemoveAllPackage may drop the package: false marks Alpha as persistent,
  // and the later true leaves that mark in place.
  UITool::LoadUIPackage("Alpha", false);
  UITool::LoadUIPackage("Alpha", true);  // true never takes persistence away
  UITool::LoadUIPackage("Beta", true);
  EXPECT_EQ(UITool::_lstPackAdded(), (Names{"Alpha", "Beta"}));
  EXPECT_EQ(UITool::_lstPackPersistence(), Names{"Alpha"});
  UITool::RemoveAllPackage();
  EXPECT_EQ(UITool::_lstPackAdded(), Names{"Alpha"});
  EXPECT_NE(plat::ui::UIPackage::GetByName("Alpha"), nullptr);
  EXPECT_EQ(plat::ui::UIPackage::GetByName("Beta"), nullptr);
}

TEST_F(UIToolTest, ALoadedPackageRunsItsCallbackInsideTheCall) {
  int done = 0;
  UITool::OnComplete count([&] { ++done; });
  UITool::LoadUIPackage("Alpha", count, true, "");
  EXPECT_EQ(done, 1);
  // Alpha is already loaded here, yet the callback still runs, so a caller need not check first.
  UITool::LoadUIPackage("Alpha", count, true, "");
  EXPECT_EQ(done, 2);
  UITool::LoadUIPackage("Alpha", UITool::OnComplete(), true, "");  // no callback is fine
}

TEST_F(UIToolTest, AMissingPackageIsNotLeftLoadingAndTheNextLoadTriesAgain) {
  int done = 0;
  // No file for Later exists yet. The callback therefore reports that the attempt is over, not
  // that the package is there.
  UITool::LoadUIPackage("Later", UITool::OnComplete([&] { ++done; }), true, "");
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "UI/Later")) << "the kit's error names the path";
  EXPECT_EQ(done, 1) << "what waited still runs";
  EXPECT_FALSE(UITool::IsLoading("Later"));
  EXPECT_FALSE(UITool::IsLoaded("Later"));

  // The file appears only now, so the second load succeeds only if the failure left no entry
  // behind.
  dir.Write("UI/Later.xml", FramePackage("tslater1", "Later"));
  UITool::LoadUIPackage("Later", true);
  EXPECT_TRUE(UITool::IsLoaded("Later"));
}

TEST_F(UIToolTest, TheSameCallbackWaitingForABundleLoadRunsOnce) {
  std::function<void(const AssetBundlePtr&, const std::string&)> finish;
  // The first function picks the packages that come from bundles, here only Alpha. The second
  // plays the loader and just stores its completion function, which keeps the load pending until
  // the test calls it.
  UITool::Init4ABMode([](const std::string& name) { return name == "Alpha"; },
                      [&](const std::string&, auto done) { finish = std::move(done); });
  int done = 0, other = 0;
  UITool::OnComplete once([&] { ++done; });
  UITool::LoadUIPackage("Alpha", once, true, "");
  // The same OnComplete object is queued twice but counts as one waiter, while the separate object
  // below gets its own run: done and other both end at 1.
  UITool::LoadUIPackage("Alpha", once, true, "");
  UITool::LoadUIPackage("Alpha", UITool::OnComplete([&] { ++other; }), true, "");
  EXPECT_TRUE(UITool::IsLoading("Alpha"));
  ASSERT_TRUE(finish);
  // Even a null bundle ends the loading state and runs the waiting callbacks.
  finish(nullptr, "Alpha");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(other, 1);
  EXPECT_FALSE(UITool::IsLoading("Alpha"));
  UITool::LoadUIPackage("Beta", true);  // not a bundle package: from the resources
  EXPECT_TRUE(UITool::IsLoaded("Beta"));
}

TEST_F(UIToolTest, ASecondOpenReusesTheLoadedPackageUntilStalePackagesAreDropped) {
  RegisterThree();
  WindowManager::Open(WindowId::LOST);
  WindowManager::Close(WindowId::LOST);
  // With the file gone, another read would fail, so the next open can succeed only from the
  // package still in memory.
  std::filesystem::remove(dir / "UI/Alpha.xml");
  WindowManager::Open(WindowId::LOST);
  EXPECT_NE(WindowManager::GetWindow(WindowId::LOST), nullptr) << "the package was not read again";
  WindowManager::Close(WindowId::LOST);
  UITool::RemoveAllPackage();
  WindowManager::Open(WindowId::LOST);
  EXPECT_EQ(WindowManager::GetWindow(WindowId::LOST), nullptr) << "the package is read again, and is gone";
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "UI/Alpha"));
}

// "a[br]b" and "a[br][/br]b" are two lines; the kit's own tags keep their meaning.
TEST(MyUBBParser, BrBreaksTheLineOnce) {
  MyUBBParser parser;
  // The closing [/br] adds nothing: both inputs give the three runs a, line break, b.
  for (const char* text : {"a[br]b", "a[br][/br]b"}) {
    std::string elements = parser.Parse(text);
    EXPECT_EQ(elements, "a<br>b") << text;
    auto runs = plat::ui::ParseRichText(elements, plat::ui::TextFormat{});
    ASSERT_EQ(runs.size(), 3u) << text;
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_TRUE(runs[1].lineBreak);
    EXPECT_EQ(runs[2].text, "b");
  }
  // The size tag becomes a font element, and the {0} placeholder passes through untouched for
  // later formatting.
  EXPECT_EQ(parser.Parse("解锁[br][/br][size=24](第{0}关)[/size]"), "解锁<br><font size=24>(第{0}关)</font>");
}

}  // namespace
}  // namespace tangent
