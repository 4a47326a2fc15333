// The game's registry table over the game's own packages.
#include <string>
#include <vector>

#include "framework_fixture.h"
#include "game/ui/framework/ui_package_name.h"
#include "game/ui/framework/win_tool.h"
#include "game/ui/windows/window_classes.h"
#include "platform/core/probes.h"

namespace tangent {
using namespace testkit;  // the window framework's fixtures

namespace {

// Registers the real window table for each test and records the log, so that a test can also
// demand that no warning was written.
class WinToolTest : public testkit::EngineTest {
 protected:
  WinToolTest() {
    // Screen names go to an empty function while these tests open windows. The reporter is static,
    // so the destructor resets it for the tests that follow.
    UIStacker::reportScreen() = [](const std::string&) {};
    WinTool::RegisterWindows();
  }
  ~WinToolTest() override { UIStacker::reportScreen() = nullptr; }
  testkit::LogRecorder log;
};

struct Row {
  WindowId id;
  const char* package;
};

// Package names are compared letter by letter, so a spelling such as Evalueate must stay the same
// here and in the table.
TEST_F(WinToolTest, RegistersTheTenWindowsOnceWithTheirPackages) {
  const Row rows[] = {{WindowId::FULL_ROOT, "Preload"}, {WindowId::PRELOAD, "Preload"},  {WindowId::MainHome, "Home"},
                      {WindowId::WIN, "Win"},           {WindowId::LOST, "Lost"},         {WindowId::RESTART, "Restart"},
                      {WindowId::SETTING, "Setting"},   {WindowId::EVALUATE, "Evalueate"}, {WindowId::CONTACT_US, "ContactUs"},
                      {WindowId::INFO_TIP, "InfoTip"}};
  for (const Row& r : rows) {
    const WindowInfo* info = WindowManager::GetWindowInfo(r.id);
    ASSERT_NE(info, nullptr) << WindowIdName(r.id);
    EXPECT_EQ(info->packageName, r.package);
    EXPECT_FALSE(info->multiOpen);
  }
  // The manager warns about a second registration of an id, so silence here shows that
  // RegisterWindows itself skips the repeat.
  WinTool::RegisterWindows();
  EXPECT_FALSE(log.Has(plat::LogLevel::Warning, "@WindowManager registered")) << "the table registers once per run";
  WinTool::ShowConfirm("[b]sure?[/b]", "title");
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager unregister CONFIRM"));
}

TEST_F(WinToolTest, EachWindowOpensFullScreenWithItsContentClass) {
  // The preload window opens the home window and drops packages itself: its own tests open it.
  for (WindowId id : {WindowId::MainHome, WindowId::WIN, WindowId::LOST, WindowId::RESTART,
                      WindowId::SETTING, WindowId::EVALUATE, WindowId::CONTACT_US, WindowId::INFO_TIP}) {
    WindowManager::Open(id);
    auto w = WindowManager::GetWindow(id);
    ASSERT_NE(w, nullptr) << WindowIdName(id);
    ASSERT_NE(w->contentPane(), nullptr) << WindowIdName(id);
    // Compares the pane that was built with the skin named in the registry entry, which catches a
    // window registered with another window's skin.
    EXPECT_EQ(w->contentPane()->resourceURL(), w->windowInfo()->skinType.fn()->resourceURL());
    EXPECT_FLOAT_EQ(w->width(), plat::ui::GRoot::inst().width());
    EXPECT_TRUE(w->visible()) << "the newest window shows";
  }
  // The cast fails if LOST was registered with another window class. The button check then shows
  // that the typed panel has found its children.
  auto lost = std::dynamic_pointer_cast<LostWindow>(WindowManager::GetWindow(WindowId::LOST));
  ASSERT_NE(lost, nullptr);
  ASSERT_NE(lost->uiPanel, nullptr);
  EXPECT_NE(lost->uiPanel->btnVideo, nullptr);
  EXPECT_FALSE(lost->visible()) << "covered by the windows opened after it";
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.AtLeast(plat::LogLevel::Warning).empty()) << log.AtLeast(plat::LogLevel::Warning).front();
}

TEST_F(WinToolTest, OpeningLostTwiceInOneFrameShowsOneWindow) {
  WindowManager::Open(WindowId::LOST);
  WindowManager::Open(WindowId::LOST);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager window has added into stage LOST"));
  EXPECT_EQ(WindowManager::GetWindows(WindowId::LOST).size(), 1u);
  std::string dump;
  // Picks the window state out of the probes. If no probe has that name, dump stays empty and the
  // comparison below fails.
  for (const auto& [name, value] : plat::Probes::Read())
    if (name == "windows") dump = value;
  // The refused second open leaves no trace: LOST is listed once as opened, and nothing is left
  // opening or closing.
  EXPECT_EQ(dump, "{\"opening\":[],\"opened\":[\"LOST\"],\"closing\":[],\"screen\":\"\"}");
}

}  // namespace
}  // namespace tangent
