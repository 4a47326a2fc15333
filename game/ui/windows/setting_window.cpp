/*
 * Fills the options screen and turns the list's scroll position into a language choice. Every
 * selection passes through OnScrollToMidItem, which finds the row at the centre of the view, keeps
 * its display name in curLangName, looks up the code for curLang and refreshes the note. Only the
 * close button hands that code to LangueModel. The table in langNameDict links names and codes, so
 * it must be filled before the list draws or a choice is looked up.
 */
#include "game/ui/windows/setting_window.h"

#include <cmath>

#include "game/audio/sound_tool.h"
#include "game/localisation/game_text.h"
#include "game/localisation/langue_code.h"
#include "game/localisation/langue_model.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/generated/ui_home.h"
#include "platform/core/log.h"
#include "platform/ui/glist.h"
#include "platform/ui/gtextfield.h"
#include "platform/ui/gtween.h"

namespace tangent {

namespace {
void Click() { SoundTool::inst().PlaySoundEffect("Sound/btnClick"); }
}  // namespace

void SettingWindow::InitLangNameDict() {
  langNameDict.clear();
  for (const LangueEntry& e : kLangues) langNameDict.emplace_back(e.code, e.nativeName);
}

void SettingWindow::InitControl() {
  InitLangNameDict();
  if (!uiPanel) return;
  auto on = [this](plat::ui::GObject* button, void (SettingWindow::*handler)()) {
    if (button) button->onClick.Add([this, handler](plat::ui::EventContext&) { (this->*handler)(); });
  };
  on(uiPanel->btnShake, &SettingWindow::OnClickedShake);
  on(uiPanel->btnSound, &SettingWindow::OnClickedSound);
  on(uiPanel->btnClose, &SettingWindow::OnClickedClose);
  on(uiPanel->btnEvaluate, &SettingWindow::OnClickEvaluate);
  if (auto* info = dynamic_cast<UI::Home::UIButtonInfo*>(uiPanel->btnEvaluate)) info->SetTitle(GameText::UI_6());

  SwitchSoundImg();
  if (uiPanel->lblTitle) uiPanel->lblTitle->SetText(GameText::UI_2());
  if (uiPanel->lblLangNote) uiPanel->lblLangNote->SetText(GameText::UI_11());
  // curLang is still empty in a new window, so this hides the note until the first selection.
  ShowLangNote();

  plat::ui::GList* list = uiPanel->lstLanguage;
  if (!list) return;
  list->SetVirtualAndLoop();
  // Set before the item count, so the rows have their renderer when the list is filled.
  list->itemRenderer = [this](int index, plat::ui::GObject& row) { RenderListItem(index, row); };
  list->SetNumItems(LANG_COUNT);
  list->pane().onScrollEnd.Add([this] { OnScrollToMidItem(); });
  list->onClickItem.Add([list](plat::ui::EventContext& ctx) {
    // A tap selects nothing by itself: it scrolls to the row, and the choice follows from the end
    // of that scroll.
    if (auto* row = static_cast<plat::ui::GObject*>(ctx.data)) list->ScrollToView(list->RowOf(*row), true);
  });
  list->ScrollToView(LANG_COUNT);
  ToUserLangItem();
}

void SettingWindow::ToUserLangItem() {
  std::weak_ptr<bool> alive = _alive;
  plat::ui::GTween::DelayedCall(TO_USER_LANG_DELAY)->OnComplete([this, alive] {
    // alive is tested first, because isDisposed() and uiPanel would read a window that may already
    // be gone.
    if (alive.expired() || isDisposed() || !uiPanel) return;
    // This value serves only to find the row; OnScrollToMidItem below sets curLang again from the
    // row at the centre.
    curLang = LangueModel::inst().langueCode;
    // Aims one row before the language's own, so index 5 scrolls to row 4 and the language sits
    // one row further on. A negative result is not scrolled to.
    const int index = getLangIdx() - 1;
    if (index >= 0 && uiPanel->lstLanguage) uiPanel->lstLanguage->ScrollToView(index);
    OnScrollToMidItem();
    plat::Log::Info("@@@**********_curLang==" + curLang + "  idx:" + std::to_string(index));
  });
}

void SettingWindow::RenderListItem(int index, plat::ui::GObject& row) {
  auto* component = dynamic_cast<plat::ui::GComponent*>(&row);
  // LANG_COUNT sets the number of rows and the table is filled separately, so an index past the
  // table leaves the row's text alone.
  if (!component || index < 0 || index >= static_cast<int>(langNameDict.size())) return;
  if (auto* text = dynamic_cast<plat::ui::GTextField*>(component->GetChildAt(0))) text->SetText(langNameDict[static_cast<std::size_t>(index)].second);
}

void SettingWindow::OnScrollToMidItem() {
  plat::ui::GList* list = uiPanel ? uiPanel->lstLanguage : nullptr;
  if (!list) return;
  const float centre = list->pane().posY() + list->pane().viewHeight() * 0.5f;
  for (int i = 0; i < list->numChildren(); ++i) {
    plat::ui::GObject* row = list->GetChildAt(i);
    if (!row) continue;
    const float half = row->height() * 0.5f;
    // A row is chosen when its middle lies within half its height of the view's centre. With posY
    // 200 and a view 300 high the centre is 350: a row 100 high at y 300 gives 0 and is chosen,
    // one at y 400 gives 100 and is dimmed. Rows at 250 and 350 both give exactly 50, so both
    // light up and the later one becomes curItem.
    if (std::fabs(centre - row->y() - half) <= half) {
      row->SetAlpha(1);
      curItem = row;
    } else {
      row->SetAlpha(0.4f);
    }
  }
  if (auto* item = dynamic_cast<plat::ui::GComponent*>(curItem)) {
    // Without a centre row or a label the earlier name stays, and the code below is looked up from
    // that.
    if (auto* label = item->GetChild<plat::ui::GTextField>("lblLanguage")) curLangName = label->text();
  }
  curLang = getLangCode();
  plat::Log::Info("OnScrollToMidItem  _curLang==" + curLang);
  ShowLangNote();
}

void SettingWindow::ShowLangNote() {
  if (!uiPanel || !uiPanel->lblLangNote) return;
  // Compared with the language the texts are in, not the stored one: a choice made earlier in
  // this run still waits for the next start when the window opens again.
  uiPanel->lblLangNote->SetVisible(!curLang.empty() && curLang != LangueModel::inst().shownLangueCode);
}

std::string SettingWindow::getLangCode() const {
  if (!curLangName) return "";
  for (const auto& [code, name] : langNameDict)
    if (name == *curLangName) return code;
  return "";
}

int SettingWindow::getLangIdx() const {
  for (std::size_t i = 0; i < langNameDict.size(); ++i)
    if (langNameDict[i].first == curLang) return static_cast<int>(i);
  return 0;
}

plat::ui::GObject* SettingWindow::SwitchImage(plat::ui::GComponent* button, const char* name) {
  if (!button || button->numChildren() < 2) return nullptr;
  plat::ui::GObject* child = button->GetChildAt(1);
  return child && child->name == name ? child : nullptr;
}

void SettingWindow::SwitchSoundImg() {
  // The image is visible while effects are muted, so it is set again from SoundTool after each
  // toggle.
  if (plat::ui::GObject* img = SwitchImage(uiPanel ? uiPanel->btnSound : nullptr, "imgSound")) img->SetVisible(SoundTool::inst().sfxMute());
}

void SettingWindow::OnClickedSound() {
  // The click is heard when muting and not when unmuting.
  Click();
  SoundTool::inst().SetSfxMute(!SoundTool::inst().sfxMute());
  SwitchSoundImg();
}

void SettingWindow::OnClickedShake() {
  Click();
  if (plat::ui::GObject* img = SwitchImage(uiPanel ? uiPanel->btnShake : nullptr, "imgNoShake")) img->SetVisible(!img->visible());
}

void SettingWindow::OnClickedClose() {
  Click();
  if (_isClosing) return;
  // No name is set until a selection has run, so closing before that leaves the stored language as
  // it was.
  if (curLangName) {
    const std::string code = getLangCode();
    LangueModel::inst().ChangeLangue(code);
    plat::Log::Info("@@@**********Click close ChangeLangue code== " + code);
  }
  Close();
}

void SettingWindow::OnClickEvaluate() {
  Click();
  if (_isClosing) return;
  // This way out does not store the language in the middle row.
  WindowManager::Open(WindowId::EVALUATE);
  Close();
}

void SettingWindow::Dispose() {
  _alive.reset();
  // Points at a row of the list, so it is cleared before the base class disposes the window.
  curItem = nullptr;
  GameWindow::Dispose();
}

}  // namespace tangent
