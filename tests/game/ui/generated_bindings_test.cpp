// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.
// Every bound class is made from the game's own package file: its URL names the component it
// comes from, and every named child, controller and transition is there as the kind declared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/generated/ui_preload.h"
#include "game/ui/generated/ui_home.h"
#include "game/ui/generated/ui_win.h"
#include "game/ui/generated/ui_lost.h"
#include "game/ui/generated/ui_restart.h"
#include "game/ui/generated/ui_setting.h"
#include "game/ui/generated/ui_evaluate.h"
#include "game/ui/generated/ui_contact_us.h"
#include "game/ui/generated/ui_info_tip.h"
#include "game/ui/framework/ui_tool.h"
#include "platform/core/log.h"
#include "platform/ui/ui_package.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// Each test runs the binders, loads the packages that the one under test may draw on, calls Check
// for each class and last compares errors with an empty list. The log is watched from construction
// on, so a complaint from a load counts as well as one from making an instance.
class GeneratedBindings : public testkit::EngineTest {
 protected:
  GeneratedBindings() {
    logId = plat::Log::Subscribe([this](plat::LogLevel level, const std::string& m) {
      // Info lines are left out, so an ordinary message can't fail the comparison at the end of a
      // test.
      if (level != plat::LogLevel::Info) errors.push_back(m);
    });
  }
  // The subscribed callback holds this and writes to errors. The base class is destroyed after the
  // members, so a warning logged at that point would otherwise reach a dead vector.
  ~GeneratedBindings() override { plat::Log::Unsubscribe(logId); }
  // T must offer a static URL, CreateInstance and UnboundNames. The package is given by name
  // because that name can differ from the namespace of its classes.
  template <class T>
  void Check(const std::string& packageFile) {
    // Run again for each class of the same package, so it has to be harmless when the package is
    // already loaded. The false asks for the package to stay for the whole run.
    UITool::LoadUIPackage(packageFile, false);
    // A failed ASSERT returns from Check only and not from the calling test, so the classes after
    // this one are still checked.
    ASSERT_TRUE(UITool::IsLoaded(packageFile)) << packageFile;
    auto made = T::CreateInstance();
    ASSERT_NE(made, nullptr) << T::URL;
    // Catches a class whose instance was made from another component than the one its URL names.
    EXPECT_EQ(made->resourceURL(), T::URL);
    // Compared as a list and not by size, so a failure prints the names that found no match.
    EXPECT_EQ(made->UnboundNames(), std::vector<std::string>{}) << T::URL;
  }
  // Grows over the whole test and is not cleared between Check calls, so an entry may come from
  // any class before the final comparison.
  std::vector<std::string> errors;
  // Kept only to end the subscription in the destructor.
  int logId = 0;
};

TEST_F(GeneratedBindings, Preload) {
  // The binders run before the first instance is made, and each test below keeps that order.
  UI::Preload::PreloadBinder::BindAll();
  UI::Home::HomeBinder::BindAll();
  // Check loads only the package it is given, so the other one has to be loaded here, before any
  // instance is made.
  UITool::LoadUIPackage("Home", false);
  Check<UI::Preload::UIFullBannerRootFrame>("Preload");
  Check<UI::Preload::UIBannerPlaceHolder>("Preload");
  Check<UI::Preload::UIBtnRectBg>("Preload");
  Check<UI::Preload::UIBtnCubeBg>("Preload");
  Check<UI::Preload::UIBtnCircleBg>("Preload");
  Check<UI::Preload::UIImageSlideCom>("Preload");
  Check<UI::Preload::UIBtnPopBg>("Preload");
  Check<UI::Preload::UIPreloadFrame>("Preload");
  Check<UI::Preload::UIColorfulBgCom>("Preload");
  Check<UI::Preload::UIPureStyleBgCom>("Preload");
  Check<UI::Preload::UIThemeSltItem>("Preload");
  Check<UI::Preload::UIThemePickerCom>("Preload");
  // Stands last because it judges all the loads and instances above it at once.
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

TEST_F(GeneratedBindings, Home) {
  UI::Home::HomeBinder::BindAll();
  // Preload is loaded without running its binder, here and in the tests below, since none of them
  // checks a class of that package.
  UITool::LoadUIPackage("Preload", false);
  Check<UI::Home::UIButtonInfo>("Home");
  Check<UI::Home::UICommonBg>("Home");
  Check<UI::Home::UIButtonClose>("Home");
  Check<UI::Home::UIMainHomeFrame>("Home");
  Check<UI::Home::UIButtonPlay>("Home");
  Check<UI::Home::UIButtonSet>("Home");
  Check<UI::Home::UIButtonAD>("Home");
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

TEST_F(GeneratedBindings, Win) {
  UI::Win::WinBinder::BindAll();
  // Home's binder runs besides the package's own, although no Home class is checked here; the
  // tests below do the same.
  UI::Home::HomeBinder::BindAll();
  UITool::LoadUIPackage("Home", false);
  UITool::LoadUIPackage("Preload", false);
  Check<UI::Win::UIWinFrame>("Win");
  Check<UI::Win::UIButtonPlayNext>("Win");
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

TEST_F(GeneratedBindings, Lost) {
  UI::Lost::LostBinder::BindAll();
  UI::Home::HomeBinder::BindAll();
  // Both shared packages are loaded before the first Check, as in the other window tests, so that
  // parts taken from them can be found.
  UITool::LoadUIPackage("Home", false);
  UITool::LoadUIPackage("Preload", false);
  Check<UI::Lost::UILostFrame>("Lost");
  Check<UI::Lost::UIButtonPlayAgain>("Lost");
  Check<UI::Lost::UIButtonNo>("Lost");
  Check<UI::Lost::UIButtonVideoAD>("Lost");
  Check<UI::Lost::UIButtonSkip>("Lost");
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

TEST_F(GeneratedBindings, Restart) {
  UI::Restart::RestartBinder::BindAll();
  UI::Home::HomeBinder::BindAll();
  UITool::LoadUIPackage("Home", false);
  UITool::LoadUIPackage("Preload", false);
  Check<UI::Restart::UIRestartFrame>("Restart");
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

TEST_F(GeneratedBindings, Setting) {
  UI::Setting::SettingBinder::BindAll();
  UI::Home::HomeBinder::BindAll();
  UITool::LoadUIPackage("Home", false);
  UITool::LoadUIPackage("Preload", false);
  Check<UI::Setting::UISettingFrame>("Setting");
  Check<UI::Setting::UIButtonSound>("Setting");
  Check<UI::Setting::UIButtonShake>("Setting");
  Check<UI::Setting::UIListItem>("Setting");
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

TEST_F(GeneratedBindings, Evaluate) {
  UI::Evaluate::EvaluateBinder::BindAll();
  UI::Home::HomeBinder::BindAll();
  UITool::LoadUIPackage("Home", false);
  UITool::LoadUIPackage("Preload", false);
  // The string must be spelled as the package is, "Evalueate", and the window table's test expects
  // the same spelling. The namespace is written differently, so one can't be derived from the
  // other.
  Check<UI::Evaluate::UIEvaluateFrame>("Evalueate");
  Check<UI::Evaluate::UIButtonStar>("Evalueate");
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

TEST_F(GeneratedBindings, ContactUs) {
  UI::ContactUs::ContactUsBinder::BindAll();
  UI::Home::HomeBinder::BindAll();
  UITool::LoadUIPackage("Home", false);
  UITool::LoadUIPackage("Preload", false);
  // The only class checked for this package, so a failure here or in the comparison below points
  // straight at it or at one of the loads.
  Check<UI::ContactUs::UIContactUsFrame>("ContactUs");
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

TEST_F(GeneratedBindings, InfoTip) {
  UI::InfoTip::InfoTipBinder::BindAll();
  UI::Home::HomeBinder::BindAll();
  UITool::LoadUIPackage("Home", false);
  UITool::LoadUIPackage("Preload", false);
  Check<UI::InfoTip::UIPanelContainer>("InfoTip");
  Check<UI::InfoTip::UIInfoTipFrame>("InfoTip");
  EXPECT_EQ(errors, std::vector<std::string>{}) << "no child of another kind";
}

}  // namespace
}  // namespace tangent
