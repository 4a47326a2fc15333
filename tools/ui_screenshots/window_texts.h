#pragma once
// What the game's windows show on top of their package components: the texts the code writes
// into named children (by the code's source texts, translated through the code-text file) and
// the list of the nine content components. The screenshot tool draws the windows with these,
// and the content test checks that every translation fits where it goes.
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/ui/gcomponent.h"
#include "platform/ui/gtextfield.h"

namespace tangent::content {

inline const std::vector<std::string>& LangueCodes() {
  static const std::vector<std::string> codes = {"en_US", "zh_CN", "zh_TW", "pt", "ru", "ja", "es",
                                                 "ko",    "id",    "de",    "ms", "th", "vi", "ar",
                                                 "it",    "fr",    "tr",    "uk", "pl", "nl"};
  return codes;
}

// A window's content: the package file, the package's own name and the component.
struct ContentComponent {
  std::string file, package, component;
};

inline const std::vector<ContentComponent>& ContentComponents() {
  static const std::vector<ContentComponent> all = {
      {"Preload", "Preload", "PreloadFrame"},       {"Home", "Home", "MainHomeFrame"},
      {"Win", "Win", "WinFrame"},                   {"Lost", "Lost", "LostFrame"},
      {"Restart", "Restart", "RestartFrame"},       {"Setting", "Setting", "SettingFrame"},
      {"Evalueate", "Evaluate", "EvaluateFrame"},   {"ContactUs", "ContactUs", "ContactUsFrame"},
      {"InfoTip", "InfoTip", "InfoTipFrame"},
  };
  return all;
}

// A text the code writes: into the child at `path` of `component`, the translation of `source`.
struct CodeText {
  std::string component;
  std::vector<std::string> path;
  std::string source;
};

inline const std::vector<CodeText>& WindowCodeTexts() {
  static const std::vector<CodeText> texts = {
      {"WinFrame", {"lblwin"}, "You Win!"},
      {"LostFrame", {"lblLost"}, "You Lose!"},
      {"LostFrame", {"btnSkip", "txtSkip"}, "跳过"},
      {"SettingFrame", {"lblTitle"}, "Settings"},
      {"SettingFrame", {"btnEvaluate", "txtName"}, "评价"},
      {"EvaluateFrame", {"txtInfo"}, "请评价我们的游戏"},
      {"EvaluateFrame", {"btnEvaluate", "txtName"}, "评价"},
      {"ContactUsFrame", {"txtInfo"}, "感谢您的评价。您是否要给我们发送建议？"},
      {"ContactUsFrame", {"btnContactUs", "txtName"}, "联系我们"},
      {"InfoTipFrame", {"panel", "txtTitle"}, "提示"},
      {"InfoTipFrame", {"panel", "txtInfo"}, "当前取不到广告"},
  };
  return texts;
}

// The text field at a path of child names, or null.
inline plat::ui::GTextField* TextAt(plat::ui::GComponent& root, const std::vector<std::string>& path) {
  plat::ui::GComponent* at = &root;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    at = at->GetChild<plat::ui::GComponent>(path[i]);
    if (!at) return nullptr;
  }
  return at->GetChild<plat::ui::GTextField>(path.back());
}

// The pairs of a code-text document (source text -> translation), or an error.
inline std::map<std::string, std::string> ReadCodeTexts(const std::string& xml, std::string* error) {
  std::map<std::string, std::string> out;
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
  if (!parsed) {
    *error = std::string("not well-formed: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
    return {};
  }
  pugi::xml_node root = doc.document_element();
  for (pugi::xml_node entry : root.children()) {
    if (entry.type() != pugi::node_element) {
      *error = "a child of the root that is not an element";
      return {};
    }
    std::string original = entry.attribute("original").as_string();
    std::string text = entry.text().as_string();
    if (text.empty()) {
      *error = "the entry \"" + original + "\" has no text";
      return {};
    }
    if (!out.emplace(original, text).second) {
      *error = "two entries for \"" + original + "\"";
      return {};
    }
  }
  return out;
}

// Writes the code's texts into a freshly created content component, as its window does.
inline void ApplyCodeTexts(plat::ui::GComponent& content, const std::map<std::string, std::string>& codeTexts) {
  for (const CodeText& t : WindowCodeTexts()) {
    if (t.component != content.name) continue;
    auto it = codeTexts.find(t.source);
    if (plat::ui::GTextField* field = TextAt(content, t.path)) field->SetText(it != codeTexts.end() ? it->second : t.source);
  }
}

}  // namespace tangent::content
