#!/usr/bin/env python3
"""Writes game/ui/generated/: one header and one source per UI package, with a class per
package component that the game's code touches and the package's binder.

Each class knows its "ui://" URL, creates itself from its package (CreateInstance) and, once
the kit has built it, finds its named children, controllers and transitions (OnConstruct).
The table below is the binding table of the game's packages; run this after changing it and
commit the output with it:  python3 tools/gen_ui_bindings.py
"""
from pathlib import Path

# Kinds of children and the kit classes that hold them.
KIT = {
    "text": "plat::ui::GTextField",
    "image": "plat::ui::GImage",
    "loader": "plat::ui::GLoader",
    "button": "plat::ui::GButton",
    "list": "plat::ui::GList",
    "graph": "plat::ui::GGraph",
    "component": "plat::ui::GComponent",
}
BASE = {"component": "plat::ui::GComponent", "button": "plat::ui::GButton"}

# package file -> (package name, namespace, binder, [classes])
# class: (name, url, component, kind, children [(name, kind)], controllers, transitions)
PACKAGES = [
    ("Preload", "Preload", "Preload", "PreloadBinder", [
        ("UIFullBannerRootFrame", "ui://q1gudxmw9a0l2whx", "FullBannerRootFrame", "component",
         [("comBannerHolder", "UIBannerPlaceHolder")], [], []),
        ("UIBannerPlaceHolder", "ui://q1gudxmw9a0l2why", "BannerPlaceHolder", "component",
         [("gpHolder", "image")], ["ctrlState"], ["tlShowUp"]),
        ("UIBtnRectBg", "ui://q1gudxmw9euj2wic", "BtnRectBg", "component", [("imgBg", "image")], ["ctrlTheme"], []),
        ("UIBtnCubeBg", "ui://q1gudxmwhbnhk", "BtnCubeBg", "component",
         [("imgShadow", "image"), ("imgBg", "image")], ["ctrlTheme"], []),
        ("UIBtnCircleBg", "ui://q1gudxmwhbnhm", "BtnCircleBg", "component",
         [("imgShadow", "image"), ("imgBg", "image")], ["ctrlTheme"], []),
        ("UIImageSlideCom", "ui://q1gudxmwhzuq4", "ImageSlideCom", "component",
         [("imgSlide", "loader")], [], ["tlFadeOut", "tlFadeIn"]),
        ("UIBtnPopBg", "ui://q1gudxmwj0hr2wis", "BtnPopBg", "component", [("imgBg", "image")], ["ctrlTheme"], []),
        ("UIPreloadFrame", "ui://q1gudxmwj8vo2wj9", "PreloadFrame", "component", [], ["ctrlState"], []),
        ("UIColorfulBgCom", "ui://q1gudxmwkrhc2wiu", "ColorfulBgCom", "component", [("imgBg", "graph")], [], []),
        ("UIPureStyleBgCom", "ui://q1gudxmwq2lq2wfb", "PureStyleBgCom", "component",
         [("imgBg", "image")], ["ctrlTheme", "ctrlItem"], []),
        ("UIThemeSltItem", "ui://q1gudxmwt4fs2wht", "ThemeSltItem", "component", [], ["ctrlSelected", "ctrlTheme"], []),
        ("UIThemePickerCom", "ui://q1gudxmwt4fs2whv", "ThemePickerCom", "component",
         [("btnLast", "button"), ("btnNext", "button"), ("lstThemes", "list")], [], []),
    ]),
    ("Home", "Home", "Home", "HomeBinder", [
        ("UIButtonInfo", "ui://gst2k734hnbr2wki", "ButtonInfo", "button",
         [("imgframe", "image"), ("txtName", "text")], [], []),
        ("UICommonBg", "ui://gst2k734hnbr4", "CommonBg", "component", [("commonBg", "loader")], [], []),
        ("UIButtonClose", "ui://gst2k734hnbr6", "ButtonClose", "button", [("btnClose", "image")], [], []),
        ("UIMainHomeFrame", "ui://gst2k734ixf32wjt", "MainHomeFrame", "component",
         [("commBg", "UICommonBg"), ("btnPlayGame", "UIButtonPlay"), ("btnAD", "UIButtonAD"), ("btnSet", "UIButtonSet")],
         [], ["trnEnter"]),
        ("UIButtonPlay", "ui://gst2k734ixf32wjy", "ButtonPlay", "button", [("btnPlayGame", "image")], [], []),
        ("UIButtonSet", "ui://gst2k734r9mw2wke", "ButtonSet", "button", [("btnSet", "image")], [], []),
        ("UIButtonAD", "ui://gst2k734r9mw2wkf", "ButtonAD", "button", [("btnAD", "image")], [], []),
    ]),
    ("Win", "Win", "Win", "WinBinder", [
        ("UIWinFrame", "ui://xg8mpnf9fwv20", "WinFrame", "component",
         [("commonBg", "component"), ("lblwin", "text"), ("btnPlayNext", "UIButtonPlayNext")], [], ["trnEnter"]),
        ("UIButtonPlayNext", "ui://xg8mpnf9gcvq5", "ButtonPlayNext", "button",
         [("btnReplay", "image"), ("btnPlayNext", "image")], [], []),
    ]),
    ("Lost", "Lost", "Lost", "LostBinder", [
        ("UILostFrame", "ui://tqmaxeyzgcvq3", "LostFrame", "component",
         [("commonBg", "component"), ("lblLost", "text"), ("btnPlayAgain", "UIButtonPlayAgain"), ("btnSet", "button"),
          ("btnVideo", "UIButtonVideoAD"), ("btnNo", "UIButtonNo"), ("btnSkip", "UIButtonSkip"),
          ("btnVideoRight", "UIButtonVideoAD")], [], ["trnEnter"]),
        ("UIButtonPlayAgain", "ui://tqmaxeyzgcvq4", "ButtonPlayAgain", "button", [("btnPlayAgain", "image")], [], []),
        ("UIButtonNo", "ui://tqmaxeyzha067", "ButtonNo", "button", [("txtNo", "text")], [], []),
        ("UIButtonVideoAD", "ui://tqmaxeyzha06m", "ButtonVideoAD", "button", [("txtLife", "text")], [], []),
        ("UIButtonSkip", "ui://tqmaxeyzt2zmo", "ButtonSkip", "button", [("txtSkip", "text")], [], []),
    ]),
    ("Restart", "Restart", "Restart", "RestartBinder", [
        ("UIRestartFrame", "ui://ygfdgiygdd342", "RestartFrame", "component", [("btnReStart", "button")], [], ["trnFadeIn"]),
    ]),
    ("Setting", "Setting", "Setting", "SettingBinder", [
        ("UISettingFrame", "ui://4osq73pjr9mw8", "SettingFrame", "component",
         [("commonBg", "component"), ("lblTitle", "text"), ("btnSound", "UIButtonSound"), ("btnShake", "UIButtonShake"),
          ("lstLanguage", "list"), ("btnClose", "button"), ("btnEvaluate", "button"), ("lblLangNote", "text")],
         [], []),
        ("UIButtonSound", "ui://4osq73pjr9mwc", "ButtonSound", "button", [("imgSound", "image")], [], []),
        ("UIButtonShake", "ui://4osq73pjr9mwd", "ButtonShake", "button", [("imgNoShake", "image")], [], []),
        ("UIListItem", "ui://4osq73pjr9mwe", "ListItem", "component", [("lblLanguage", "text")], [], []),
    ]),
    ("Evalueate", "Evaluate", "Evaluate", "EvaluateBinder", [
        ("UIEvaluateFrame", "ui://30gg223fhnbr2", "EvaluateFrame", "component",
         [("commonBg", "component"), ("btnTouchFrame", "button"), ("txtInfo", "text")]
         + [(f"btnStar{i}", "UIButtonStar") for i in range(1, 6)]
         + [("btnClose", "button"), ("btnEvaluate", "button"), ("imgGudie", "image")], [], ["trnGuide"]),
        ("UIButtonStar", "ui://30gg223fhnbr4", "ButtonStar", "button", [("imgStar", "image")], [], []),
    ]),
    ("ContactUs", "ContactUs", "ContactUs", "ContactUsBinder", [
        ("UIContactUsFrame", "ui://3cjufc1shnbr0", "ContactUsFrame", "component",
         [("commonBg", "component"), ("txtInfo", "text"), ("btnContactUs", "button"), ("btnClose", "button")], [], []),
    ]),
    ("InfoTip", "InfoTip", "InfoTip", "InfoTipBinder", [
        ("UIPanelContainer", "ui://5hhsqtyxikrl3", "PanelContainer", "component",
         [("btnClose", "button"), ("txtInfo", "text"), ("txtTitle", "text")], [], []),
        ("UIInfoTipFrame", "ui://5hhsqtyxs8dq0", "InfoTipFrame", "component",
         [("commonBg", "component"), ("panel", "UIPanelContainer")], [], ["trnOpen"]),
    ]),
]

# Members beyond the children that the game's code uses on a class: declarations for the
# header and definitions for the source. Behaviour lives here only where it is part of the
# component itself (a button that opens its window, a star that lights).
EXTRA_DECL = {
    "UIButtonInfo": ["  // The button's caption; \"\" for none.", "  void SetTitle(const std::string& buttonName);"],
    "UIButtonStar": ["  // A lit star shows its star image.", "  void SetStarImg(bool visible);"],
    "UIBannerPlaceHolder": ["  bool isShowUp = false;"],
    "UIImageSlideCom": ["  bool useBlur = true;"],
}
EXTRA_DEF = {
    "UIButtonInfo": ["void UIButtonInfo::SetTitle(const std::string& buttonName) {",
                     "  if (txtName) txtName->SetText(buttonName);", "}"],
    "UIButtonStar": ["void UIButtonStar::SetStarImg(bool visible) {", "  if (imgStar) imgStar->SetVisible(visible);", "}"],
}
# Extra lines at the end of OnConstruct.
ON_CONSTRUCT = {
    "UIButtonSet": ["  // The settings button opens its window wherever it is placed.",
                    "  onClick.Add([](plat::ui::EventContext&) {",
                    "    WindowManager::Open(WindowId::SETTING);",
                    "    SoundTool::inst().PlaySoundEffect(\"Sound/btnClick\");",
                    "  });"],
}
EXTRA_INCLUDES = {"Home": ['#include "game/audio/sound_tool.h"', '#include "game/ui/framework/window_manager.h"']}

HEADER_NOTE = "// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file."


def snake(name):
    return "ui_" + "".join("_" + c.lower() if c.isupper() and i else c.lower() for i, c in enumerate(name))


def field_type(kind):
    return KIT.get(kind, kind)


def header(pkg_file, pkg_name, ns, binder, classes):
    local = {c[0] for c in classes}
    out = ["#pragma once", HEADER_NOTE,
           f"// The \"{pkg_name}\" package (file \"UI/{pkg_file}\"): its bound components and binder.",
           "#include <memory>", "#include <string>", "#include <vector>", "",
           '#include "platform/ui/controller.h"', '#include "platform/ui/gbutton.h"',
           '#include "platform/ui/gcomponent.h"', '#include "platform/ui/ggraph.h"',
           '#include "platform/ui/gimage.h"', '#include "platform/ui/glist.h"',
           '#include "platform/ui/gloader.h"', '#include "platform/ui/gtextfield.h"',
           '#include "platform/ui/transition.h"', "", f"namespace tangent::UI::{ns} {{", ""]
    for c in classes:
        out.append(f"class {c[0]};")
    out.append("")
    for name, url, comp, kind, children, ctrls, trans in classes:
        out += [f"class {name} : public {BASE[kind]} {{", " public:",
                f"  static constexpr const char* URL = \"{url}\";",
                f"  // A new \"{comp}\" of package \"{pkg_name}\"; null when the package or the component is missing.",
                f"  static std::shared_ptr<{name}> CreateInstance();", ""]
        for child, ck in children:
            out.append(f"  {field_type(ck)}* {child} = nullptr;")
        for ctrl in ctrls:
            out.append(f"  plat::ui::Controller* {ctrl} = nullptr;")
        for tr in trans:
            out.append(f"  plat::ui::Transition* {tr} = nullptr;")
        out += EXTRA_DECL.get(name, [])
        out += ["", "  void OnConstruct() override;",
                "  // The named children, controllers and transitions the component lacks (or holds as",
                "  // another kind), for a package's checks; empty when everything is bound.",
                "  std::vector<std::string> UnboundNames() const;", "};", ""]
    out += [f"class {binder} {{", " public:",
            "  // Makes the kit build each class above wherever its component appears.",
            "  static void BindAll();", "};", "", f"}}  // namespace tangent::UI::{ns}", ""]
    return "\n".join(out)


def source(hname, pkg_file, pkg_name, ns, binder, classes):
    out = [f'#include "game/ui/generated/{hname}"', HEADER_NOTE, "",
           '#include "platform/ui/object_factory.h"', '#include "platform/ui/ui_package.h"']
    out += EXTRA_INCLUDES.get(ns, [])
    out += ["", f"namespace tangent::UI::{ns} {{", ""]
    for name, url, comp, kind, children, ctrls, trans in classes:
        out += [f"std::shared_ptr<{name}> {name}::CreateInstance() {{",
                f"  return std::dynamic_pointer_cast<{name}>(plat::ui::UIPackage::CreateObject(\"{pkg_name}\", \"{comp}\"));",
                "}", "",
                f"void {name}::OnConstruct() {{", f"  {BASE[kind]}::OnConstruct();"]
        for child, ck in children:
            out.append(f"  {child} = BindChild<{field_type(ck)}>(\"{child}\");")
        for ctrl in ctrls:
            out.append(f"  {ctrl} = GetController(\"{ctrl}\");")
        for tr in trans:
            out.append(f"  {tr} = GetTransition(\"{tr}\");")
        out += ON_CONSTRUCT.get(name, [])
        out += ["}", "", f"std::vector<std::string> {name}::UnboundNames() const {{", "  std::vector<std::string> out;"]
        for n in [c for c, _ in children] + ctrls + trans:
            out.append(f"  if (!{n}) out.push_back(\"{n}\");")
        out += ["  return out;", "}", ""]
        if name in EXTRA_DEF:
            out += EXTRA_DEF[name] + [""]
    out.append(f"void {binder}::BindAll() {{")
    for c in classes:
        out.append(f"  plat::ui::UIObjectFactory::SetPackageItemExtension({c[0]}::URL, [] {{ return std::make_shared<{c[0]}>(); }});")
    out += ["}", "", f"}}  // namespace tangent::UI::{ns}", ""]
    return "\n".join(out)


def test_source():
    out = ["// Written by tools/gen_ui_bindings.py from its binding table; change the table, not this file.",
           "// Every bound class is made from the game's own package file: its URL names the component it",
           "// comes from, and every named child, controller and transition is there as the kind declared.",
           "#include <gtest/gtest.h>", "", "#include <string>", "#include <vector>", ""]
    for pkg_file, pkg_name, ns, binder, classes in PACKAGES:
        out.append(f'#include "game/ui/generated/{snake(ns)}.h"')
    out += ['#include "game/ui/framework/ui_tool.h"', '#include "platform/core/log.h"',
            '#include "platform/ui/ui_package.h"', '#include "testkit/testkit.h"', "",
            "namespace tangent {", "namespace {", "",
            "class GeneratedBindings : public testkit::EngineTest {",
            " protected:",
            "  GeneratedBindings() {",
            "    logId = plat::Log::Subscribe([this](plat::LogLevel level, const std::string& m) {",
            "      if (level != plat::LogLevel::Info) errors.push_back(m);",
            "    });",
            "  }",
            "  ~GeneratedBindings() override { plat::Log::Unsubscribe(logId); }",
            "  template <class T>",
            "  void Check(const std::string& packageFile) {",
            "    UITool::LoadUIPackage(packageFile, false);",
            "    ASSERT_TRUE(UITool::IsLoaded(packageFile)) << packageFile;",
            "    auto made = T::CreateInstance();",
            "    ASSERT_NE(made, nullptr) << T::URL;",
            "    EXPECT_EQ(made->resourceURL(), T::URL);",
            "    EXPECT_EQ(made->UnboundNames(), std::vector<std::string>{}) << T::URL;",
            "  }",
            "  std::vector<std::string> errors;",
            "  int logId = 0;",
            "};", ""]
    for pkg_file, pkg_name, ns, binder, classes in PACKAGES:
        out += [f"TEST_F(GeneratedBindings, {ns}) {{",
                f"  UI::{ns}::{binder}::BindAll();"]
        # Packages whose components nest another package's components need those bound too.
        if ns != "Home":
            out.append("  UI::Home::HomeBinder::BindAll();")
            out.append('  UITool::LoadUIPackage("Home", false);')
        if ns != "Preload":
            out.append('  UITool::LoadUIPackage("Preload", false);')
        for c in classes:
            out.append(f'  Check<UI::{ns}::{c[0]}>("{pkg_file}");')
        out += ["  EXPECT_EQ(errors, std::vector<std::string>{}) << \"no child of another kind\";", "}", ""]
    out += ["}  // namespace", "}  // namespace tangent", ""]
    return "\n".join(out)


def main():
    root = Path(__file__).resolve().parent.parent / "game" / "ui" / "generated"
    root.mkdir(parents=True, exist_ok=True)
    for pkg_file, pkg_name, ns, binder, classes in PACKAGES:
        base = snake(ns)
        (root / f"{base}.h").write_text(header(pkg_file, pkg_name, ns, binder, classes))
        (root / f"{base}.cpp").write_text(source(f"{base}.h", pkg_file, pkg_name, ns, binder, classes))
    tests = root.parent.parent.parent / "tests" / "game" / "ui" / "generated_bindings_test.cpp"
    tests.write_text(test_source())


if __name__ == "__main__":
    main()
