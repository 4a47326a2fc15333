#pragma once
// Every text the code shows, by name, in the interface language. The source texts are the
// keys of the code-text files.
#include <array>
#include <string>

namespace tangent {

class GameText {
 public:
  static std::string _(const std::string& text);

  static std::string UI_0() { return _("You Win!"); }
  static std::string UI_1() { return _("You Lose!"); }
  static std::string UI_2() { return _("Settings"); }
  static std::string UI_3() { return _("Level"); }
  static std::string UI_4() { return _("请评价我们的游戏"); }
  static std::string UI_5() { return _("感谢您的评价。您是否要给我们发送建议？"); }
  static std::string UI_6() { return _("评价"); }
  static std::string UI_7() { return _("联系我们"); }
  static std::string UI_8() { return _("跳过"); }
  static std::string UI_9() { return _("提示"); }
  static std::string UI_10() { return _("当前取不到广告"); }
  // Under the settings' language list: a chosen language takes effect at the next start.
  static std::string UI_11() { return _("The new language applies after a restart."); }
  // An info tip, once a run, when the player's progress could not be stored.
  static std::string UI_12() { return _("Your progress could not be saved: the device's storage may be full."); }
  static std::string TIPS_22() { return _("当前网络不可用，请检查后重试。"); }

  // The source texts above, for the language files' checks.
  static constexpr std::array<const char*, 14> kSourceTexts = {
      "You Win!", "You Lose!", "Settings", "Level", "请评价我们的游戏", "感谢您的评价。您是否要给我们发送建议？",
      "评价", "联系我们", "跳过", "提示", "当前取不到广告", "The new language applies after a restart.",
      "Your progress could not be saved: the device's storage may be full.", "当前网络不可用，请检查后重试。"};
};

}  // namespace tangent
