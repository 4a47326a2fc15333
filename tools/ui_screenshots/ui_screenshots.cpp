// Draws every window's content component headless, with its texts translated, and saves one
// PNG per window and language: the way to look at the UI content without playing up to each
// window. The components come from the packaged UI packages, the texts from the language files;
// the texts the windows' code writes are written here the same way (window_texts.h).
//
//   ui_screenshots OUT_DIR [--size WxH] [CODE...]     (default: en_US zh_CN ar th de at 1280x720)
//
// Besides the windows it draws "Texts.png": every code text of the language, and the level
// label, in the interface font, so missing glyphs and right-to-left order show at a glance.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/resources/resources.h"
#include "platform/setup/standard_modules.h"
#include "platform/ui/gbutton.h"
#include "platform/ui/glist.h"
#include "platform/ui/groot.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/string_table.h"
#include "platform/ui/ui_config.h"
#include "platform/ui/ui_package.h"
#include "tools/ui_screenshots/window_texts.h"

namespace {

using namespace plat::ui;
namespace fs = std::filesystem;
using tangent::content::ContentComponent;

// Row order of the language list: FillLanguageList uses a name's position here as its row index,
// and the codes must match the CODE arguments exactly to be found.
const std::vector<std::pair<std::string, std::string>> kNativeNames = {
    {"en_US", "English"}, {"zh_CN", "简体中文"},  {"zh_TW", "繁體中文"},   {"pt", "Português"}, {"ru", "русский язык"},
    {"ja", "日本語"},     {"es", "Español"},      {"ko", "한국어"},        {"id", "Indonesia"}, {"de", "Deutsche"},
    {"ms", "Melayu"},     {"th", "ไทย"},          {"vi", "Tiếng việt"},    {"ar", "العربية"},   {"it", "Italiano"},
    {"fr", "Le français"}, {"tr", "Türk dili"},   {"uk", "Українська"},    {"pl", "Polski"},    {"nl", "Nederlands"}};

// One picture to take. The name becomes the PNG's file name and also selects the special handling
// in main, so two states of one component need different names.
struct Shot {
  std::string name;
  std::shared_ptr<GComponent> content;
};

void Settle(plat::Engine& engine) {
  for (int i = 0; i < 90; ++i) engine.Step();  // entry animations run to their end (1.5 s)
}

// Draws the current state before writing it, since SavePng stores what was last rendered. Saved
// paths go to stdout and errors to stderr; main counts a false as one failure.
bool Save(plat::Engine& engine, const fs::path& file) {
  engine.Render();
  if (!engine.graphics().SavePng(file.string())) {
    std::fprintf(stderr, "ui_screenshots: can't write %s\n", file.string().c_str());
    return false;
  }
  std::printf("%s\n", file.string().c_str());
  return true;
}

// The settings window's list as its code fills it, with the current language in the middle row.
void FillLanguageList(GComponent& frame, const std::string& code) {
  auto* list = frame.GetChild<GList>("lstLanguage");
  if (!list) return;
  // The index wraps round the names, so with 20 of them row 28 shows the same name as row 8. The
  // row must be a component whose first child is the text; other first children are left alone.
  list->itemRenderer = [](int index, GObject& row) {
    if (auto* text = dynamic_cast<GTextField*>(static_cast<GComponent&>(row).GetChildAt(0)))
      text->SetText(kNativeNames[static_cast<size_t>(index) % kNativeNames.size()].second);
  };
  list->SetNumItems(static_cast<int>(kNativeNames.size()));
  int index = 0;
  for (size_t i = 0; i < kNativeNames.size(); ++i)
    if (kNativeNames[i].first == code) index = static_cast<int>(i);
  // Aims at the row before the language's, counted in the second round of the list. For "de",
  // index 9, that is 20 + 9 - 1 = 28, the row of "ko", with "de" just below it. Adding the whole
  // count keeps the target from going negative at index 0, which a code not in the table also
  // gets.
  list->ScrollToView(static_cast<int>(kNativeNames.size()) + index - 1, false, true);
}

// Needs the list scrolled and at rest, because it compares the rows' positions with the current
// scroll offset.
void DimRowsOutOfTheMiddle(GComponent& frame) {
  auto* list = frame.GetChild<GList>("lstLanguage");
  if (!list) return;
  float centre = list->pane().posY() + list->height() * 0.5f;
  for (int i = 0; i < list->numChildren(); ++i) {
    GObject* row = list->GetChildAt(i);
    // A row is the middle one when its centre lies within half its height of the view's centre.
    // With the centre at 300 and rows 60 high, a row at y 260 has its centre at 290, 10 away, and
    // stays opaque.
    bool middle = std::abs(centre - row->y() - row->height() * 0.5f) <= row->height() * 0.5f;
    row->SetAlpha(middle ? 1.0f : 0.4f);
  }
}

std::shared_ptr<GComponent> TextSheet(const std::map<std::string, std::string>& codeTexts, const std::string& code) {
  auto sheet = std::make_shared<GComponent>();
  GRoot& root = GRoot::inst();
  sheet->SetSize(root.width(), root.height());
  std::vector<std::string> lines;
  // A language without a "Level" entry falls back to the English word, so the sheet still begins
  // with a level label.
  auto level = codeTexts.find("Level");
  lines.push_back((level != codeTexts.end() ? level->second : "Level") + " 25");
  for (const auto& [code2, name] : kNativeNames)
    if (code2 == code) lines.push_back(name);
  for (const auto& [original, text] : codeTexts) lines.push_back(text);
  float y = 12;
  for (const std::string& line : lines) {
    auto t = std::make_shared<GTextField>();
    t->SetPosition(24, y);
    t->SetSize(root.width() - 48, 40);
    t->SetAutoSize(AutoSizeType::Height);
    t->SetFontSize(30);
    t->SetColor(plat::Color::White());
    t->SetUbbEnabled(true);
    t->SetText(line);
    sheet->AddChild(t);
    // The height is read after SetText because the field grows with its wrapped text; a line that
    // comes out 80 high at y 12 puts the next at 98.
    y += t->height() + 6;
  }
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  // An option in first place counts as a missing OUT_DIR. Usage errors return 2, while failures
  // during the run return 1.
  if (argc < 2 || std::string(argv[1]).rfind("--", 0) == 0) {
    std::fprintf(stderr, "usage: ui_screenshots OUT_DIR [--size WxH] [CODE...]\n");
    return 2;
  }
  fs::path out = argv[1];
  plat::EngineConfig config = plat::EngineConfig::ForTests();
  std::vector<std::string> codes;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--size" && i + 1 < argc) {
      // Parsed before the engine is built, as the engine takes its size from config. Both numbers
      // must be read and positive: "640x" yields only one and is refused.
      if (std::sscanf(argv[++i], "%dx%d", &config.width, &config.height) != 2 || config.width <= 0 || config.height <= 0) {
        std::fprintf(stderr, "ui_screenshots: --size takes WIDTHxHEIGHT\n");
        return 2;
      }
    } else {
      codes.push_back(a);
    }
  }
  if (codes.empty()) codes = {"en_US", "zh_CN", "ar", "th", "de"};

  plat::Engine engine(config);
  std::string why;
  if (!engine.ok() || !plat::AddStandardModules(engine, &why)) {
    std::fprintf(stderr, "ui_screenshots: the engine did not start: %s%s\n", engine.error().c_str(), why.c_str());
    return 1;
  }
  // A package that fails to load ends the run, unlike a bad language, which is counted and
  // skipped.
  for (const char* file : {"Home", "Preload", "Win", "Lost", "Restart", "Setting", "Evalueate", "ContactUs", "InfoTip"}) {
    if (!UIPackage::AddPackage(std::string("UI/") + file)) return 1;  // the kit said why
  }
  GRoot& root = GRoot::inst();
  int failures = 0;
  for (const std::string& code : codes) {
    auto uiText = plat::Resources::Get().LoadText("Langue/" + code + "_ui");
    auto codeText = plat::Resources::Get().LoadText("Langue/" + code + "_code");
    if (!uiText || !codeText) {
      std::fprintf(stderr, "ui_screenshots: no language files for %s\n", code.c_str());
      ++failures;
      continue;
    }
    std::string error;
    // Has to come before this language's components are created below; they are built afresh for
    // each language rather than translated again.
    if (!StringTable::SetStringsSource(*uiText, &error)) {
      std::fprintf(stderr, "ui_screenshots: Langue/%s_ui: %s\n", code.c_str(), error.c_str());
      ++failures;
      continue;
    }
    auto codeTexts = tangent::content::ReadCodeTexts(*codeText, &error);
    // Only reported: the run goes on with the texts that were read, and the exit code is not
    // affected.
    if (!error.empty()) std::fprintf(stderr, "ui_screenshots: Langue/%s_code: %s\n", code.c_str(), error.c_str());
    UIConfig::Get().defaultFont = code == "th" ? "th" : "impact";
    fs::create_directories(out / code);

    std::vector<Shot> shots;
    for (const ContentComponent& cc : tangent::content::ContentComponents()) {
      // A null result or an object of another kind is counted as a failure, and the remaining
      // windows are still drawn.
      auto c = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject(cc.package, cc.component));
      if (!c) {
        ++failures;
        continue;
      }
      tangent::content::ApplyCodeTexts(*c, codeTexts);
      shots.push_back({cc.component, c});
    }
    // The states the windows' code puts them in.
    for (Shot& s : shots) {
      GComponent& c = *s.content;
      if (s.name == "LostFrame") {
        if (auto* life = tangent::content::TextAt(c, {"btnVideo", "txtLife"})) life->SetText("+3");
      } else if (s.name == "EvaluateFrame") {
        if (GObject* b = c.GetChild("btnEvaluate")) b->SetVisible(false);
        if (GObject* g = c.GetChild("imgGudie")) g->SetVisible(true);
      }
    }
    // A second instance, so the plain LostFrame already in shots keeps its own buttons.
    auto revived = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Lost", "LostFrame"));
    tangent::content::ApplyCodeTexts(*revived, codeTexts);
    revived->GetChild("btnVideo")->SetVisible(false);
    revived->GetChild("btnSkip")->SetVisible(true);
    revived->GetChild("btnVideoRight")->SetVisible(true);
    shots.push_back({"LostFrame_afterRevive", revived});
    auto rated = std::dynamic_pointer_cast<GComponent>(UIPackage::CreateObject("Evaluate", "EvaluateFrame"));
    tangent::content::ApplyCodeTexts(*rated, codeTexts);
    for (int i = 1; i <= 4; ++i)
      if (auto* star = rated->GetChild<GComponent>("btnStar" + std::to_string(i)))
        if (GObject* lit = star->GetChild("imgStar")) lit->SetVisible(true);
    shots.push_back({"EvaluateFrame_rated", rated});
    shots.push_back({"Texts", TextSheet(codeTexts, code)});

    // One content at a time hangs under the root, so no picture shows another window. The list is
    // filled before Settle and its rows dimmed after it, once the scroll has come to rest.
    for (Shot& s : shots) {
      s.content->SetSize(root.width(), root.height());  // full-screen windows follow the root
      root.AddChild(s.content);
      if (s.name == "SettingFrame") FillLanguageList(*s.content, code);
      Settle(engine);
      if (s.name == "SettingFrame") DimRowsOutOfTheMiddle(*s.content);
      if (!Save(engine, out / code / (s.name + ".png"))) ++failures;
      root.RemoveChild(*s.content, true);
    }
  }
  // Objects go before the packages they were created from, and both while the engine is still
  // alive.
  root.RemoveChildren(true);
  UIPackage::RemoveAllPackages();
  return failures == 0 ? 0 : 1;
}
