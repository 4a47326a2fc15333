// The game's UI content as the windows meet it: the nine package files load in the kit, every
// bound URL is the named component with its named children of the declared kinds, the full-
// screen components lay out on wider screens, the restart hint lets the play area have the
// taps, and the forty language files parse, list every code text and translate every package
// text in a length that fits its field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "game/localisation/custom_font_config.h"
#include "platform/storage/data_folders.h"
#include "platform/ui/gbutton.h"
#include "platform/ui/ggraph.h"
#include "platform/ui/gimage.h"
#include "platform/ui/glist.h"
#include "platform/ui/gloader.h"
#include "platform/ui/groot.h"
#include "platform/ui/string_table.h"
#include "platform/ui/transition.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_package.h"
#include "testkit/testkit.h"
#include "tools/ui_screenshots/window_texts.h"

namespace tangent::content {
namespace {

using namespace plat::ui;
namespace fs = std::filesystem;

// Loads the packaged UI and language files and compares them with tables of what the window code
// expects. The UiContent constructor adds the packages to the kit, after which Create builds a
// component by package and name. Bindings drives the URL, child and fitting tests, while
// PackageTexts and CodeTextsOf supply the texts whose translations are checked. The string table
// and the default font are shared settings that change from language to language, so the fitting
// test sets them before it creates components. File paths start from this folder.
fs::path Resources() { return plat::DataFolders::Packaged(); }

// Binary mode hands over the bytes without line-end conversion. A file that does not open gives an
// empty string and no error, so it is up to the caller to notice.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class UiContent : public testkit::EngineTest {
 protected:
  UiContent() {
    // "Home" first: the other packages use its pictures and shared components.
    for (const char* file : {"Home", "Preload", "Win", "Lost", "Restart", "Setting", "Evalueate", "ContactUs", "InfoTip"}) {
      std::string error;
      // EXPECT is used because ASSERT cannot return from a constructor. It also lets the remaining
      // packages load, so one run names each file that fails.
      EXPECT_NE(UIPackage::AddPackage(std::string("UI/") + file, &error), nullptr) << file << ": " << error;
    }
  }
  // Null covers two cases: the kit made nothing, or what it made is not a GComponent.
  static std::shared_ptr<GComponent> Create(const std::string& package, const std::string& component) {
    return std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject(package, component));
  }
};

TEST_F(UiContent, EveryPackageFileLoadsUnderItsOwnNameAndId) {
  struct Row {
    const char* file;
    const char* name;
    const char* id;
  };
  for (Row r : {Row{"Preload", "Preload", "q1gudxmw"}, {"Home", "Home", "gst2k734"}, {"Win", "Win", "xg8mpnf9"},
                {"Lost", "Lost", "tqmaxeyz"}, {"Restart", "Restart", "ygfdgiyg"}, {"Setting", "Setting", "4osq73pj"},
                {"Evalueate", "Evaluate", "30gg223f"}, {"ContactUs", "ContactUs", "3cjufc1s"},
                {"InfoTip", "InfoTip", "5hhsqtyx"}}) {
    UIPackage* p = UIPackage::GetByName(r.name);
    ASSERT_NE(p, nullptr) << r.file;
    EXPECT_EQ(p->id(), r.id) << r.file;
    EXPECT_EQ(p->path(), std::string("UI/") + r.file);
  }
}

// A child's kind as the bindings declare it: a kit class, or a component built from a URL.
bool IsKind(GObject& o, const std::string& kind) {
  if (kind == "text") return dynamic_cast<GTextField*>(&o) != nullptr;
  if (kind == "image") return dynamic_cast<GImage*>(&o) != nullptr;
  if (kind == "loader") return dynamic_cast<GLoader*>(&o) != nullptr;
  if (kind == "graph") return dynamic_cast<GGraph*>(&o) != nullptr;
  if (kind == "list") return dynamic_cast<GList*>(&o) != nullptr;
  if (kind == "button") return dynamic_cast<GButton*>(&o) != nullptr;
  // A button passes here too, since a GButton is also a GComponent; a binding that needs a button
  // has to say "button".
  if (kind == "component") return dynamic_cast<GComponent*>(&o) != nullptr;
  // A kind that is none of the words above is taken as a URL, and the child must have been built
  // from that very item. A child without a package item gives false before its URL is read. A
  // misspelt word ends up here as well and fails the test.
  return o.packageItem() && o.packageItem()->url() == kind;  // "ui://..."
}

// What the window code relies on in one component: its URL, where it lives, and the parts it looks
// up by name. Extra children in the package do no harm, since the listed ones alone are looked up.
struct Binding {
  const char* url;
  const char* package;
  const char* component;
  // Checked both ways: a component marked false must not turn out to be a button.
  bool button;
  std::vector<std::pair<const char*, const char*>> children;  // name, kind
  std::vector<const char*> controllers, transitions;
};

// The list is built on the first call and then shared by reference. Entries follow the field order
// of Binding, and empty braces stand for no children, controllers or transitions.
const std::vector<Binding>& Bindings() {
  // The URL of ButtonInfo, which the Setting, Evaluate and ContactUs windows also use as a child,
  // so it is written once.
  const char* info = "ui://gst2k734hnbr2wki";
  static const std::vector<Binding> all = {
      {"ui://q1gudxmw9a0l2whx", "Preload", "FullBannerRootFrame", false, {{"comBannerHolder", "ui://q1gudxmw9a0l2why"}}, {}, {}},
      {"ui://q1gudxmw9a0l2why", "Preload", "BannerPlaceHolder", false, {{"gpHolder", "image"}}, {"ctrlState"}, {"tlShowUp"}},
      {"ui://q1gudxmw9euj2wic", "Preload", "BtnRectBg", false, {{"imgBg", "image"}}, {"ctrlTheme"}, {}},
      {"ui://q1gudxmwhbnhk", "Preload", "BtnCubeBg", false, {{"imgShadow", "image"}, {"imgBg", "image"}}, {"ctrlTheme"}, {}},
      {"ui://q1gudxmwhbnhm", "Preload", "BtnCircleBg", false, {{"imgShadow", "image"}, {"imgBg", "image"}}, {"ctrlTheme"}, {}},
      {"ui://q1gudxmwhzuq4", "Preload", "ImageSlideCom", false, {{"imgSlide", "loader"}}, {}, {"tlFadeOut", "tlFadeIn"}},
      {"ui://q1gudxmwj0hr2wis", "Preload", "BtnPopBg", false, {{"imgBg", "image"}}, {"ctrlTheme"}, {}},
      {"ui://q1gudxmwj8vo2wj9", "Preload", "PreloadFrame", false, {}, {"ctrlState"}, {}},
      {"ui://q1gudxmwkrhc2wiu", "Preload", "ColorfulBgCom", false, {{"imgBg", "graph"}}, {}, {}},
      {"ui://q1gudxmwq2lq2wfb", "Preload", "PureStyleBgCom", false, {{"imgBg", "image"}}, {"ctrlTheme", "ctrlItem"}, {}},
      {"ui://q1gudxmwt4fs2wht", "Preload", "ThemeSltItem", false, {}, {"ctrlSelected", "ctrlTheme"}, {}},
      {"ui://q1gudxmwt4fs2whv", "Preload", "ThemePickerCom", false,
       {{"btnLast", "button"}, {"btnNext", "button"}, {"lstThemes", "list"}}, {}, {}},
      {info, "Home", "ButtonInfo", true, {{"imgframe", "image"}, {"txtName", "text"}}, {}, {}},
      {"ui://gst2k734hnbr4", "Home", "CommonBg", false, {{"commonBg", "image"}}, {}, {}},
      {"ui://gst2k734hnbr6", "Home", "ButtonClose", true, {{"btnClose", "image"}}, {}, {}},
      {"ui://gst2k734ixf32wjt", "Home", "MainHomeFrame", false,
       {{"commBg", "ui://gst2k734hnbr4"}, {"btnPlayGame", "ui://gst2k734ixf32wjy"}, {"btnAD", "ui://gst2k734r9mw2wkf"},
        {"btnSet", "ui://gst2k734r9mw2wke"}},
       {}, {"trnEnter"}},
      {"ui://gst2k734ixf32wjy", "Home", "ButtonPlay", true, {{"btnPlayGame", "image"}}, {}, {}},
      {"ui://gst2k734r9mw2wke", "Home", "ButtonSet", true, {{"btnSet", "image"}}, {}, {}},
      {"ui://gst2k734r9mw2wkf", "Home", "ButtonAD", true, {{"btnAD", "image"}}, {}, {}},
      {"ui://xg8mpnf9fwv20", "Win", "WinFrame", false,
       {{"commonBg", "component"}, {"lblwin", "text"}, {"btnPlayNext", "ui://xg8mpnf9gcvq5"}}, {}, {"trnEnter"}},
      {"ui://xg8mpnf9gcvq5", "Win", "ButtonPlayNext", true, {{"btnReplay", "image"}, {"btnPlayNext", "image"}}, {}, {}},
      {"ui://tqmaxeyzgcvq3", "Lost", "LostFrame", false,
       {{"commonBg", "component"}, {"lblLost", "text"}, {"btnPlayAgain", "ui://tqmaxeyzgcvq4"}, {"btnSet", "button"},
        {"btnVideo", "ui://tqmaxeyzha06m"}, {"btnNo", "ui://tqmaxeyzha067"}, {"btnSkip", "ui://tqmaxeyzt2zmo"},
        {"btnVideoRight", "ui://tqmaxeyzha06m"}},
       {}, {"trnEnter"}},
      {"ui://tqmaxeyzgcvq4", "Lost", "ButtonPlayAgain", true, {{"btnPlayAgain", "image"}}, {}, {}},
      {"ui://tqmaxeyzha067", "Lost", "ButtonNo", true, {{"txtNo", "text"}}, {}, {}},
      {"ui://tqmaxeyzha06m", "Lost", "ButtonVideoAD", true, {{"txtLife", "text"}}, {}, {}},
      {"ui://tqmaxeyzt2zmo", "Lost", "ButtonSkip", true, {{"txtSkip", "text"}}, {}, {}},
      {"ui://ygfdgiygdd342", "Restart", "RestartFrame", false, {{"btnReStart", "button"}}, {}, {"trnFadeIn"}},
      {"ui://4osq73pjr9mw8", "Setting", "SettingFrame", false,
       {{"commonBg", "component"}, {"lblTitle", "text"}, {"btnSound", "ui://4osq73pjr9mwc"}, {"btnShake", "ui://4osq73pjr9mwd"},
        {"lstLanguage", "list"}, {"btnClose", "button"}, {"btnEvaluate", info}},
       {}, {}},
      {"ui://4osq73pjr9mwc", "Setting", "ButtonSound", true, {{"imgSound", "image"}}, {}, {}},
      {"ui://4osq73pjr9mwd", "Setting", "ButtonShake", true, {{"imgNoShake", "image"}}, {}, {}},
      {"ui://4osq73pjr9mwe", "Setting", "ListItem", false, {{"lblLanguage", "text"}}, {}, {}},
      {"ui://30gg223fhnbr2", "Evaluate", "EvaluateFrame", false,
       {{"commonBg", "component"}, {"btnTouchFrame", "button"}, {"txtInfo", "text"}, {"btnStar1", "ui://30gg223fhnbr4"},
        {"btnStar2", "ui://30gg223fhnbr4"}, {"btnStar3", "ui://30gg223fhnbr4"}, {"btnStar4", "ui://30gg223fhnbr4"},
        {"btnStar5", "ui://30gg223fhnbr4"}, {"btnClose", "button"}, {"btnEvaluate", info}, {"imgGudie", "image"}},
       {}, {"trnGuide"}},
      {"ui://30gg223fhnbr4", "Evaluate", "ButtonStar", true, {{"imgStar", "image"}}, {}, {}},
      {"ui://3cjufc1shnbr0", "ContactUs", "ContactUsFrame", false,
       {{"commonBg", "component"}, {"txtInfo", "text"}, {"btnContactUs", info}, {"btnClose", "button"}}, {}, {}},
      {"ui://5hhsqtyxikrl3", "InfoTip", "PanelContainer", false,
       {{"btnClose", "button"}, {"txtInfo", "text"}, {"txtTitle", "text"}}, {}, {}},
      {"ui://5hhsqtyxs8dq0", "InfoTip", "InfoTipFrame", false, {{"commonBg", "component"}, {"panel", "ui://5hhsqtyxikrl3"}},
       {}, {"trnOpen"}},
  };
  return all;
}

TEST_F(UiContent, EveryBoundUrlIsItsComponentWithTheNamedChildrenOfTheirKinds) {
  for (const Binding& b : Bindings()) {
    SCOPED_TRACE(b.url);
    const PackageItem* item = UIPackage::GetItemByURL(b.url);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->owner->name(), b.package);
    EXPECT_EQ(item->name, b.component);
    // The lookup is checked in both directions: from URL to item above, and from package and
    // component names back to the same URL here.
    EXPECT_EQ(UIPackage::GetItemURL(b.package, b.component), b.url);
    auto c = Create(b.package, b.component);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(dynamic_cast<GButton*>(c.get()) != nullptr, b.button) << "a button class is a kit button";
    for (auto [name, kind] : b.children) {
      GObject* child = c->GetChild(name);
      // The test stops at a missing child because IsKind needs an object to look at. A wrong kind,
      // controller or transition is reported and the loop goes on.
      ASSERT_NE(child, nullptr) << name;
      EXPECT_TRUE(IsKind(*child, kind)) << name << " is not " << kind;
    }
    for (const char* name : b.controllers) EXPECT_NE(c->GetController(name), nullptr) << name;
    for (const char* name : b.transitions) EXPECT_NE(c->GetTransition(name), nullptr) << name;
  }
}

TEST_F(UiContent, TheSettingsCodeFindsItsChildrenByPosition) {
  // The switches' "off" marks are the buttons' second children, a language row's text its first.
  auto sound = Create("Setting", "ButtonSound");
  auto shake = Create("Setting", "ButtonShake");
  auto row = Create("Setting", "ListItem");
  // Makes sure that index 1 exists before it is read below.
  ASSERT_GT(sound->numChildren(), 1);
  ASSERT_GT(shake->numChildren(), 1);
  // Positions count from 0, so index 1 is the second child. Reordering the children in the package
  // would break the settings code even if their names stayed the same, which the test by names
  // could not show.
  EXPECT_EQ(sound->GetChildAt(1)->name, "imgSound");
  EXPECT_EQ(shake->GetChildAt(1)->name, "imgNoShake");
  EXPECT_FALSE(sound->GetChildAt(1)->visible()) << "sound starts on";
  EXPECT_FALSE(shake->GetChildAt(1)->visible()) << "vibration starts on";
  EXPECT_NE(dynamic_cast<GTextField*>(row->GetChildAt(0)), nullptr);
}

TEST_F(UiContent, TheRestartHintLetsTapsElsewhereThroughToThePlayArea) {
  auto frame = Create("Restart", "RestartFrame");
  // Sized to the root first, so that the hint is tested where the layout puts it on screen.
  frame->SetSize(GRoot::inst().width(), GRoot::inst().height());
  GObject* hint = frame->GetChild("btnReStart");
  // The middle of the hint: its corner plus half its width and height.
  plat::Vec2 onHint = hint->position() + plat::Vec2{hint->width() / 2, hint->height() / 2};
  // On a frame 640 high the hint must start below y 512.
  EXPECT_GT(hint->y(), frame->height() * 0.8f) << "the hint sits along the bottom edge, below the level's circles";
  EXPECT_LE(hint->y() + hint->height(), frame->height());
  // The hit can be the button or something inside it, which is why the check below accepts both.
  GObject* hit = frame->HitTest(onHint);
  ASSERT_NE(hit, nullptr) << "the hint itself takes a tap";
  EXPECT_TRUE(hit == hint || hint->IsAncestorOf(hit));
  // Points near the top left corner, high in the middle and near the right edge, and one 20 units
  // left of the hint at its own height, which would catch a touch area wider than the hint. Null
  // means that the frame takes no tap there.
  for (plat::Vec2 p : {plat::Vec2{40, 40}, plat::Vec2{frame->width() / 2, 200}, plat::Vec2{frame->width() - 40, 600},
                       plat::Vec2{hint->x() - 20, onHint.y}})
    EXPECT_EQ(frame->HitTest(p), nullptr) << p.x << "," << p.y;

  // The same point (40, 40) passes through the restart frame but must be caught here.
  auto lost = Create("Lost", "LostFrame");
  EXPECT_NE(lost->HitTest({40, 40}), nullptr) << "the result windows keep taps off the level";
}

// On every window shape the full-screen components fill it, and what the design places stays
// whole on screen: centred pieces keep their offset from the middle, corner pieces their
// distance from their edges. In design units 1280 x 720 is 1138 x 640, 2400 x 1080 is 1422 x
// 640, 1024 x 768 is 1136 x 852 and a portrait 1080 x 2340 is 1136 x 2462.
TEST_F(UiContent, FullScreenContentStaysWholeOnScreenAtEveryShape) {
  // Each shape is scaled until one side has its design length and the other is at least as long as
  // designed: 1024 x 768 is multiplied by 1136 / 1024, which gives 1136 x 852. Growth is therefore
  // zero or more on both axes.
  const plat::Vec2 shapes[] = {{1136, 640}, {1280.0f * 640 / 720, 640}, {2400.0f * 640 / 1080, 640}, {1136, 768 * 1136 / 1024.0f},
                               {1136, 2340 * 1136 / 1080.0f}};
  for (const ContentComponent& cc : ContentComponents()) {
    for (plat::Vec2 shape : shapes) {
      SCOPED_TRACE(cc.component + " at " + std::to_string(shape.x) + " x " + std::to_string(shape.y));
      // Two copies of one component: this one keeps the design layout, the other is resized, and
      // their children are compared index by index.
      auto design = Create(cc.package, cc.component);
      auto wide = Create(cc.package, cc.component);
      ASSERT_NE(wide, nullptr);
      ASSERT_EQ(design->width(), 1136);
      ASSERT_EQ(design->height(), 640);
      wide->SetSize(shape.x, shape.y);
      const plat::Vec2 grown{shape.x - 1136, shape.y - 640};
      for (int i = 0; i < wide->numChildren(); ++i) {
        GObject& w = *wide->GetChildAt(i);
        GObject& d = *design->GetChildAt(i);
        // Along each axis it follows the screen's size, keeps its offset from the middle, or
        // keeps its distance from the start or the end.
        auto placed = [](float at, float size, float designAt, float designSize, float extent, float growth) {
          // With a width of 1422.2 the growth is 286.2, so a child designed at x 100 may be at 100
          // (held to the start), 243.1 (held to the middle) or 386.2 (held to the end), within
          // half a unit. One that starts at 0 and has the full width passes too.
          return (size == extent && at == 0) || std::abs(at - (designAt + growth / 2)) < 0.5f || std::abs(at - designAt) < 0.5f ||
                 std::abs(at - (designAt + growth)) < 0.5f;
        };
        EXPECT_TRUE(placed(w.x(), w.width(), d.x(), d.width(), shape.x, grown.x)) << w.name << " at x " << w.x();
        // On an axis that did not grow the three positions are the same, so the child must be
        // where it was designed or fill the axis.
        EXPECT_TRUE(placed(w.y(), w.height(), d.y(), d.height(), shape.y, grown.y)) << w.name << " at y " << w.y();
        // Hidden children must still be placed by the rules above, but they may reach beyond the
        // screen.
        if (w.visible()) {
          EXPECT_GE(w.x(), 0) << w.name;
          // The small allowance takes up float rounding, as widths such as 1280 * 640 / 720 are
          // not whole numbers.
          EXPECT_LE(w.x() + w.width(), shape.x + 0.01f) << w.name;
          EXPECT_GE(w.y(), 0) << w.name;
          EXPECT_LE(w.y() + w.height(), shape.y + 0.01f) << w.name;
        }
      }
    }
  }
}

// The code-text file of each language.
std::map<std::string, std::string> CodeTextsOf(const std::string& code, std::string* error) {
  // The code en_US leads to Langue/en_US_code.xml. Callers pass an empty error string and take any
  // text in it as failure, because an empty map alone would not say what went wrong.
  fs::path file = Resources() / "Langue" / (code + "_code.xml");
  if (!fs::exists(file)) {
    *error = file.string() + " is missing";
    return {};
  }
  return ReadCodeTexts(ReadFile(file), error);
}

// Every text of the nine packages: (component URL, element id, text).
struct PackageText {
  // The URL and the element together are the key of a translation in the string table; the text is
  // the packaged original, which the test shows in its messages.
  std::string url, element, text;
};
std::vector<PackageText> PackageTexts() {
  std::vector<PackageText> out;
  for (const char* file : {"Preload", "Home", "Win", "Lost", "Restart", "Setting", "Evalueate", "ContactUs", "InfoTip"}) {
    pugi::xml_document doc;
    // ASSERT cannot be used in a function that returns a value. If the file cannot be opened,
    // pugixml gives null nodes and the loops below simply find nothing.
    EXPECT_TRUE(doc.load_file((Resources() / "UI" / (std::string(file) + ".xml")).c_str())) << file;
    pugi::xml_node pkg = doc.child("package");
    for (pugi::xml_node comp : pkg.children("component")) {
      std::string url = std::string("ui://") + pkg.attribute("id").as_string() + comp.attribute("id").as_string();
      for (pugi::xml_node child : comp.children()) {
        // An element without an id attribute goes by its name instead.
        std::string element = child.attribute("id").as_string(child.attribute("name").as_string());
        std::string kind = child.name();
        // Text fields keep their words in "text" and nested components in "title"; other kinds
        // give null and are passed over.
        const char* attr = kind == "text" || kind == "richtext" ? "text" : kind == "component" ? "title" : nullptr;
        // The null test has to come first. A missing attribute reads as an empty string, so
        // missing and empty texts are both left out.
        if (attr && *child.attribute(attr).as_string()) out.push_back({url, element, child.attribute(attr).as_string()});
      }
    }
  }
  return out;
}

TEST_F(UiContent, EveryLanguageTranslatesEveryCodeTextAndEveryPackageText) {
  // The texts the code passes for translation, as it passes them.
  const std::vector<std::string> sources = {"You Win!", "You Lose!", "Settings", "Level", "请评价我们的游戏",
                                            "感谢您的评价。您是否要给我们发送建议？", "评价", "联系我们", "跳过",
                                            "提示", "当前取不到广告", "当前网络不可用，请检查后重试。"};
  std::vector<PackageText> texts = PackageTexts();
  // Guards the lookups below: with an empty list they would pass without checking anything.
  ASSERT_GT(texts.size(), 15u);
  std::map<std::string, std::set<std::string>> distinct;  // source text -> its translations
  for (const std::string& code : LangueCodes()) {
    SCOPED_TRACE(code);
    std::string error;
    auto codeTexts = CodeTextsOf(code, &error);
    ASSERT_TRUE(error.empty()) << error;
    for (const std::string& s : sources) {
      // Counted before the value is read, because operator[] would add an empty entry for a
      // missing key and hide the gap.
      ASSERT_TRUE(codeTexts.count(s)) << "no translation of " << s;
      distinct[s].insert(codeTexts[s]);
    }
    for (const auto& [original, text] : codeTexts) {
      // Source and translation must agree on whether they hold the placeholder; how often it
      // occurs is not compared. The next line does the same for the line-break mark.
      EXPECT_EQ(original.find("{0}") != std::string::npos, text.find("{0}") != std::string::npos) << original;
      EXPECT_EQ(original.find("[br]") != std::string::npos, text.find("[br]") != std::string::npos) << original;
    }
    std::string ui = ReadFile(Resources() / "Langue" / (code + "_ui.xml"));
    ASSERT_TRUE(StringTable::SetStringsSource(ui, &error)) << error;
    for (const PackageText& t : texts) {
      // Find gives a pointer that is null when there is no entry, and an entry with an empty text
      // fails as well.
      const std::string* found = StringTable::Find(t.url, t.element);
      EXPECT_TRUE(found && !found->empty()) << t.url << " " << t.element << " (" << t.text << ")";
    }
    // Known answers for two languages can reveal contents filed under the wrong language, which
    // the checks for presence cannot.
    if (code == "en_US") {
      EXPECT_EQ(codeTexts["评价"], "Rate");
    }
    if (code == "zh_CN") {
      EXPECT_EQ(codeTexts["Settings"], "设置");
    }
  }
  // Really translated: the languages do not share one text (the title and the prompt).
  EXPECT_GE(distinct["You Win!"].size(), 18u);
  // The prompt must differ in each of the languages, whereas the title above may coincide in a
  // few: 18 different texts are enough there.
  EXPECT_EQ(distinct["请评价我们的游戏"].size(), LangueCodes().size());
}

TEST(UiContentFiles, TheCodeTextReaderRefusesWhatTheGameRefuses) {
  struct Case {
    const char* xml;
    const char* fault;
  };
  // The faults in turn: a root that is not closed, loose text between entries, an entry without
  // text, and one original given twice.
  for (Case c : {Case{"<t><e original=\"a\">A</e>", "not well-formed"},
                 {"<t><e original=\"a\">A</e>stray</t>", "not an element"},
                 {"<t><e original=\"a\"></e></t>", "has no text"},
                 {"<t><e original=\"a\">A</e><e original=\"a\">B</e></t>", "two entries"}}) {
    std::string error;
    // A fault discards the whole result: in the second and fourth cases the well-formed first
    // entry is not returned either.
    EXPECT_TRUE(ReadCodeTexts(c.xml, &error).empty()) << c.xml;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
  }
  std::string error;
  // The element names differ from those in the cases above and the read succeeds, so the reader
  // does not insist on one set of names.
  auto ok = ReadCodeTexts("<texts><text>empty key</text><text original=\"b\">B</text></texts>", &error);
  EXPECT_TRUE(error.empty()) << error;
  EXPECT_EQ(ok[""], "empty key") << "an entry without \"original\" has the empty key";
  EXPECT_EQ(ok["b"], "B");
}

// The font each language's interface is drawn in, judged from its packaged texts: Thai has its
// own; Arabic, the CJK languages, Vietnamese and Ukrainian have letters the headline font lacks
// and use the text face; the others are spelt in the headline font.
TEST_F(UiContent, EveryLanguageGetsTheFontThatSpellsItsTexts) {
  std::set<std::string> textFace = {"ar", "ja", "ko", "uk", "vi", "zh_CN", "zh_TW"};
  for (const std::string& code : LangueCodes()) {
    // Thai is tested first, then the set, and what is left is expected in "impact", as en_US is.
    const char* expected = code == "th" ? "th" : textFace.count(code) ? "default" : "impact";
    EXPECT_STREQ(CustomFontConfig::FontFor(code), expected) << code;
  }
  // A language added to the list would be expected in "impact" by the loop above; the fixed number
  // makes whoever adds it decide on its font here.
  EXPECT_EQ(LangueCodes().size(), 20u);
}

// Every translation fits its field: single-line texts within their width, wrapped ones within
// their height, in the language's font (CustomFontConfig::FontFor), both the
// package texts and the texts the windows write.
TEST_F(UiContent, EveryTranslationFitsItsField) {
  for (const std::string& code : LangueCodes()) {
    SCOPED_TRACE(code);
    // The font and the strings are set before the components are created below, so that the fields
    // are filled and measured as this language shows them.
    UIConfig::Get().defaultFont = CustomFontConfig::FontFor(code);
    std::string error;
    auto codeTexts = CodeTextsOf(code, &error);
    ASSERT_TRUE(StringTable::SetStringsSource(ReadFile(Resources() / "Langue" / (code + "_ui.xml")), &error)) << error;
    for (const Binding& b : Bindings()) {
      auto c = Create(b.package, b.component);
      // Puts in the texts that the windows write at run time, so that they are measured along with
      // the packaged ones.
      ApplyCodeTexts(*c, codeTexts);
      // Walks the component tree with a list of components still to visit: the last one is taken
      // off, its children are looked at, and those that are components are added. This way the
      // text inside a nested button, such as btnEvaluate in the settings frame, is measured
      // against its own field.
      std::vector<GComponent*> open = {c.get()};
      while (!open.empty()) {
        GComponent* at = open.back();
        open.pop_back();
        for (int i = 0; i < at->numChildren(); ++i) {
          GObject* o = at->GetChildAt(i);
          if (auto* sub = dynamic_cast<GComponent*>(o)) open.push_back(sub);
          auto* t = dynamic_cast<GTextField*>(o);
          // Children that are not text fields, and fields with no text, have nothing to measure.
          if (!t || t->text().empty()) continue;
          plat::Vec2 size = t->textSize();
          // Half a unit of excess is allowed for rounding in the measured width.
          EXPECT_LE(size.x, t->width() + 0.5f) << b.component << "." << t->name << ": " << t->text();
          // Lines by their type size (fonts' line boxes differ: the Thai and Arabic ones are tall).
          float linesHeight = static_cast<float>(t->lineCount()) * static_cast<float>(t->fontSize()) * 1.2f;
          // A line counts as 1.2 times the type size, so three lines at size 30 need a field of
          // 108 units, less the same half unit of tolerance.
          EXPECT_LE(linesHeight, t->height() + 0.5f) << b.component << "." << t->name << ": " << t->text();
        }
      }
    }
  }
}

}  // namespace
}  // namespace tangent::content
