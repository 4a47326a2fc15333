/*
 * Loads packages from text and from files, builds objects out of them and checks what comes back,
 * including the errors logged on the way. UIPackage, UIObjectFactory and StringTable are used
 * through static calls, so a package, extension class or string table has to be registered before
 * the CreateObject call it should affect. The tests on failures subscribe to the log, collect the
 * Error lines in a local vector and check them beside the returned null or partly built object.
 */
#include "platform/core/log.h"
#include "platform/ui/gbutton.h"
#include "platform/ui/glist.h"
#include "platform/ui/gtextfield.h"
#include "testkit/sandboxes.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;
using PackageTest = UiTest;

TEST_F(PackageTest, ItemsHaveUrlsAndObjectsAreBuiltByName) {
  // A URL is the ui scheme, then the package id and the item id with no separator: tk00test and c1
  // here. The package id's fixed length of 8 shows where the item id starts.
  EXPECT_EQ(UIPackage::GetItemURL("TestKit", "Btn"), "ui://tk00testc1");
  const PackageItem* item = UIPackage::GetItemByURL("ui://tk00testc2");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->name, "Panel");
  auto panel = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->numChildren(), 4) << "bg, caption, ok, lst";
  EXPECT_EQ(panel->GetChildAt(0)->name, "bg");
  auto* ok = panel->GetChild<GButton>("ok");
  ASSERT_NE(ok, nullptr) << "a nested button";
  EXPECT_EQ(ok->title(), "Go") << "the instance overrides the component's title";
  EXPECT_EQ(ok->GetChild<GTextField>("title")->text(), "Go");
  EXPECT_NE(panel->GetChild<GList>("lst"), nullptr);
  EXPECT_EQ(UIPackage::CreateObject("TestKit", "Nope"), nullptr);
  EXPECT_EQ(UIPackage::CreateObject("Nope", "Panel"), nullptr);
  EXPECT_EQ(panel->resourceURL(), "ui://tk00testc2");
  EXPECT_EQ(panel->packageItem(), item);
  EXPECT_TRUE(UIPackage::RemovePackage("TestKit"));
  EXPECT_EQ(UIPackage::GetByName("TestKit"), nullptr);
  EXPECT_EQ(panel->packageItem(), nullptr) << "objects outlive their package without a stale item";
  EXPECT_FALSE(UIPackage::RemovePackage("TestKit"));
}

TEST_F(PackageTest, PackagesAreRemovedByNameOrByFile) {
  // The file is called Evalueate and the package Evaluate, so a removal by one name can be told
  // from a removal by the other.
  ASSERT_NE(UIPackage::AddPackageFromText("UI/Evalueate", R"(<package id="30gg223f" name="Evaluate"/>)"), nullptr);
  EXPECT_TRUE(UIPackage::RemovePackage("Evalueate")) << "the file name finds it too";
  EXPECT_EQ(UIPackage::GetByName("Evaluate"), nullptr);
  EXPECT_FALSE(UIPackage::RemovePackage("valueate"));
}

// Extension classes see their children in OnConstruct, wherever they are built.
class PanelExt : public GComponent {
 public:
  // Runs once the children and controllers exist, so the lookups succeed here; in a constructor
  // there would be nothing to find yet.
  void OnConstruct() override {
    caption = GetChild<GTextField>("caption");
    ok = GetChild<GButton>("ok");
    state = GetController("state");
  }
  GTextField* caption = nullptr;
  GButton* ok = nullptr;
  Controller* state = nullptr;
};
class BtnExt : public GButton {
 public:
  void OnConstruct() override { constructedWithTitle = GetChild<GTextField>("title") != nullptr; }
  bool constructedWithTitle = false;
};

TEST_F(PackageTest, ExtensionClassesAreUsedAlsoWhenNested) {
  // Extensions are keyed by item URL, so the class is used wherever that item is built. Both are
  // set before Panel is created, since the nested button is built during that same call.
  UIObjectFactory::SetPackageItemExtension("ui://tk00testc2", [] { return std::make_shared<PanelExt>(); });
  UIObjectFactory::SetPackageItemExtension("ui://tk00testc1", [] { return std::make_shared<BtnExt>(); });
  auto panel = std::dynamic_pointer_cast<PanelExt>(UIPackage::CreateObject("TestKit", "Panel"));
  ASSERT_NE(panel, nullptr);
  EXPECT_NE(panel->caption, nullptr);
  EXPECT_NE(panel->state, nullptr);
  // The panel's OnConstruct looked this child up as a GButton; the cast shows that the object
  // behind the pointer is a BtnExt.
  auto* nested = dynamic_cast<BtnExt*>(panel->ok);
  ASSERT_NE(nested, nullptr) << "the nested button is built as its extension class";
  EXPECT_TRUE(nested->constructedWithTitle);
  EXPECT_NE(std::dynamic_pointer_cast<BtnExt>(UIPackage::CreateObject("TestKit", "Btn")), nullptr);
}

TEST_F(PackageTest, BindingAChildOfAnotherKindIsAPackageErrorAndAMissingOneIsNot) {
  auto panel = std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel"));
  std::vector<std::string> errors;
  int sub = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  EXPECT_EQ(panel->BindChild<GTextField>("caption"), panel->GetChild("caption"));
  EXPECT_EQ(panel->BindChild<GTextField>("missing"), nullptr);
  EXPECT_EQ(panel->GetChild<GButton>("caption"), nullptr) << "GetChild<T> tests the kind quietly";
  // Neither the missing child nor the GetChild call with the wrong kind has logged an error;
  // BindChild on a child of the wrong kind does, below.
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(panel->BindChild<GButton>("caption"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "@GComponent Panel: child caption is a plat::ui::GTextField, not a plat::ui::GButton");
  Log::Unsubscribe(sub);
}

TEST_F(PackageTest, StringTableReplacesPackageTexts) {
  // A text is found by the item's URL and the element's name within that item. The table is in
  // place before the objects are built, and they come out with the replaced texts.
  ASSERT_TRUE(StringTable::SetStringsSource(R"(<strings>
      <string item="ui://tk00testc2" element="caption">Bonjour</string>
      <string item="ui://tk00testc1" element="title">D'accord</string>
    </strings>)"));
  auto panel = std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel"));
  EXPECT_EQ(panel->GetChild<GTextField>("caption")->text(), "Bonjour");
  auto btn = std::static_pointer_cast<GButton>(UIPackage::CreateObject("TestKit", "Btn"));
  EXPECT_EQ(btn->title(), "D'accord");
  // This string has neither item nor element, so the whole table is refused and the two entries
  // from above remain.
  EXPECT_FALSE(StringTable::SetStringsSource("<strings><string>x</string></strings>"));
  EXPECT_EQ(StringTable::size(), 2) << "a broken table keeps the previous one";
}

TEST_F(PackageTest, BrokenOrMissingFilesAreRefusedWithThePathAndTheReason) {
  testkit::PackagedFolder dir;
  dir.Write("UI/Evalueate.xml", R"(<package id="30gg223f" name="Evaluate"><component id="hnbr2" name="EvaluateFrame"/></package>)");
  // This and the next two files are each broken in one way: a component that is not closed, a
  // package id of one character, and two images sharing the id a.
  dir.Write("UI/Broken.xml", R"(<package id="brok0001" name="Broken"><component id="a" name="A"></package>)");
  dir.Write("UI/ShortId.xml", R"(<package id="x" name="ShortId"/>)");
  dir.Write("UI/Twice.xml", R"(<package id="twice001" name="Twice"><image id="a" name="A" file="a"/><image id="a" name="B" file="b"/></package>)");
  std::vector<std::string> errors;
  int sub = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });

  UIPackage* eval = UIPackage::AddPackage("UI/Evalueate");
  ASSERT_NE(eval, nullptr);
  EXPECT_EQ(eval->name(), "Evaluate") << "the package's own name, not its file's";
  EXPECT_EQ(UIPackage::AddPackage("UI/Evalueate"), eval) << "loaded once";
  EXPECT_NE(UIPackage::CreateObject("Evaluate", "EvaluateFrame"), nullptr);

  struct Case {
    const char* path;
    const char* reason;
  } cases[] = {
      {"UI/Missing", "no such package file"},
      {"UI/Broken", "line 1"},
      {"UI/ShortId", "8 characters"},
      {"UI/Twice", "used twice"},
  };
  for (const Case& c : cases) {
    std::string why;
    // Emptied on each round, so the single error counted below belongs to this path.
    errors.clear();
    EXPECT_EQ(UIPackage::AddPackage(c.path, &why), nullptr) << c.path;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
    ASSERT_EQ(errors.size(), 1u) << c.path;
    EXPECT_NE(errors[0].find(std::string("@UIPackage can't load ") + c.path + ": "), std::string::npos) << errors[0];
  }
  Log::Unsubscribe(sub);
}

TEST_F(PackageTest, DescriptionsThatWouldNeverFinishStopWithAnError) {
  // A contains itself; F0 holds F1 twice, F1 holds F2 twice... (2^20 components if followed).
  std::string fan = R"(<package id="fan00001" name="Fan">)";
  // f0 to f18 each hold the next component twice and f19 is empty, so level k has 2^k components:
  // 1 + 2 + 4 and so on up to 2^19 gives 1,048,575 from only 20 descriptions.
  for (int i = 0; i < 20; ++i) {
    std::string next = "f" + std::to_string(i + 1);
    fan += "<component id=\"f" + std::to_string(i) + "\" name=\"F" + std::to_string(i) + "\">";
    if (i < 19) fan += "<component name=\"a\" src=\"" + next + "\"/><component name=\"b\" src=\"" + next + "\"/>";
    fan += "</component>";
  }
  fan += "</package>";
  ASSERT_NE(UIPackage::AddPackageFromText("UI/Fan", fan), nullptr);
  // Loading accepts the self-reference. It is found when A is built, which leaves out the inner
  // child and still returns A.
  ASSERT_NE(UIPackage::AddPackageFromText(
                "UI/Loop", R"(<package id="loop0001" name="Loop"><component id="a" name="A"><component name="me" src="a"/></component></package>)"),
            nullptr);
  std::vector<std::string> errors;
  int sub = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  auto a = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Loop", "A"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetChild("me"), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("A (ui://loop0001a) contains itself"), std::string::npos) << errors[0];
  errors.clear();
  EXPECT_NE(UIPackage::CreateObject("Fan", "F0"), nullptr) << "built as far as the budget goes";
  // One error for the whole build, not one for each component left out.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("F0 would make more than 20000 objects"), std::string::npos) << errors[0];
  Log::Unsubscribe(sub);
}

}  // namespace
}  // namespace plat::ui
