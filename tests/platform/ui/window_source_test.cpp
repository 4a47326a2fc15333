// A window whose UI package is missing or unreadable does not open: the package's error and
// the window's name the package and the reason, the window's OnInit never runs on a content
// that was never made, and a later Show, once the package is there, opens it.
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/window.h"
#include "testkit/sandboxes.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;

// A window as the game writes them: its OnInit trusts its package.
class SettingsWindow : public Window {
 public:
  explicit SettingsWindow(const std::string& path) {
    name = "Settings";
    AddUISource(std::make_shared<PackageSource>(path));
  }
  int inits = 0, hides = 0;

 protected:
  void OnInit() override {
    ++inits;
    SetContentPane(std::static_pointer_cast<GComponent>(UIPackage::CreateObject("Settings", "Pane")));
    contentPane()->GetChild("close")->SetAlpha(1);  // null without the package
  }
  void OnHide() override { ++hides; }
};

class WindowSources : public UiTest {
 protected:
  WindowSources() {
    sub = Log::Subscribe([this](LogLevel level, const std::string& m) {
      if (level == LogLevel::Error) errors.push_back(m);
    });
  }
  ~WindowSources() override {
    Log::Unsubscribe(sub);
  }
  testkit::PackagedFolder dir;
  std::vector<std::string> errors;
  int sub = 0;
};

const char* kSettings = R"(<package id="settings" name="Settings">
  <component id="c0" name="Pane" width="300" height="200"><graph name="close" width="40" height="40"/></component>
</package>)";

TEST_F(WindowSources, AMissingOrGarbagePackageIsALoggedErrorAndTheWindowDoesNotOpen) {
  struct Case {
    const char* what;
    const char* file;  // written as UI/Settings.xml; null: no file
    const char* reason;
  } cases[] = {
      {"missing", nullptr, "no such package file"},
      {"garbage", "\x89PNG\r\n\x1a\n not a package at all <<<", ""},
      {"another root", "<html><body/></html>", "the root element must be <package>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(dir / "UI/Settings.xml");
    if (c.file) dir.Write("UI/Settings.xml", c.file);
    errors.clear();
    auto w = std::make_shared<SettingsWindow>("UI/Settings");
    w->Show();
    EXPECT_FALSE(w->isShowing());
    EXPECT_EQ(root().numChildren(), 0);
    EXPECT_EQ(w->inits, 0) << "OnInit would work on a content that was never made";
    EXPECT_EQ(w->hides, 0) << "a window that never opened has nothing to hide";
    ASSERT_EQ(errors.size(), 2u);
    const std::string& pkgError = errors[0];
    ASSERT_EQ(pkgError.rfind("@UIPackage can't load UI/Settings: ", 0), 0u) << pkgError;
    const std::string why = pkgError.substr(std::string("@UIPackage can't load UI/Settings: ").size());
    EXPECT_FALSE(why.empty());
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    EXPECT_EQ(errors[1], "@Window Settings can't open: its UI package UI/Settings did not load (" + why + ")");
  }

  auto w = std::make_shared<SettingsWindow>("UI/Settings");
  w->Show();  // the last case's file is still there
  ASSERT_FALSE(w->isShowing());
  dir.Write("UI/Settings.xml", kSettings);
  errors.clear();
  w->Show();  // shown again once the file is mended
  EXPECT_TRUE(w->isShowing());
  EXPECT_EQ(w->inits, 1);
  EXPECT_TRUE(errors.empty());
  w->HideImmediately(true);
}

}  // namespace
}  // namespace plat::ui
