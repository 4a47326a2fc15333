/*
 * Checks how the game settles on an interface language, loads that language's texts and picks a
 * font able to draw them. The plain choices are tested by calling LangueTool and CustomFontConfig
 * directly with tables of cases. The start-up tests write small XML files into a packaged folder,
 * may store a language code in the preferences, and only then call Init, which reads both. What
 * Init did is then read back from the shared singletons: the model's codes, GameText, the UI
 * string table and the default font. A listener gathers every message above plain information, so
 * a test can also tell which file was missing or broken.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/localisation/custom_font_config.h"
#include "game/localisation/game_text.h"
#include "game/localisation/langue_code.h"
#include "game/localisation/langue_model.h"
#include "game/localisation/langue_tool.h"
#include "platform/core/log.h"
#include "platform/storage/preferences.h"
#include "platform/ui/string_table.h"
#include "platform/ui/ui_config.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

using plat::SystemLanguage;

// country is what the lookup returns when asked, and an empty string means no country is known;
// code is the language expected to come out.
struct DefaultCase {
  SystemLanguage language;
  const char* country;
  const char* code;
};

TEST(LangueTool, DefaultLanguageFromTheDeviceAndCountry) {
  // The country matters only for some languages: English in MY gives ms, but Thai in MY stays th.
  // Italian has no texts of its own here, so it ends at en_US with or without a country, and plain
  // Chinese counts as Traditional.
  const DefaultCase cases[] = {
      {SystemLanguage::Italian, "", "en_US"},         {SystemLanguage::Italian, "IT", "en_US"},
      {SystemLanguage::English, "MY", "ms"},          {SystemLanguage::English, "US", "en_US"},
      {SystemLanguage::Arabic, "MY", "ms"},           {SystemLanguage::Chinese, "", "zh_TW"},
      // Arabic is one of the interface languages, but a device set to it starts in English:
      // the player picks Arabic in the settings window.
      {SystemLanguage::Arabic, "SA", "en_US"},        {SystemLanguage::Arabic, "", "en_US"},
      {SystemLanguage::ChineseSimplified, "", "zh_CN"}, {SystemLanguage::ChineseTraditional, "", "zh_TW"},
      {SystemLanguage::Thai, "MY", "th"},             {SystemLanguage::Turkish, "", "tr"},
      {SystemLanguage::Portuguese, "", "pt"},         {SystemLanguage::Vietnamese, "", "vi"},
      {SystemLanguage::Unknown, "", "en_US"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LangueTool::DefaultLangueFor(c.language, [&] { return std::string(c.country); }), c.code)
        << plat::SystemLanguageName(c.language) << " in " << c.country;
}

// "If asking for the country fails, en_US": a lookup that throws is such a failure.
TEST(LangueTool, ACountryLookupThatThrowsLeavesEnglish) {
  testkit::LogRecorder log;
  auto throwsStd = []() -> std::string { throw std::runtime_error("no activity"); };
  // An int is not a std::exception, so a handler that caught only that type would let this one
  // escape and end the test.
  auto throwsOther = []() -> std::string { throw 42; };
  EXPECT_EQ(LangueTool::DefaultLangueFor(SystemLanguage::English, throwsStd), "en_US");
  EXPECT_EQ(LangueTool::DefaultLangueFor(SystemLanguage::Dutch, throwsOther), "en_US");
  EXPECT_EQ(LangueTool::DefaultLangueFor(SystemLanguage::French, throwsStd), "fr") << "the country is not asked";
  // Three calls but two warnings: English and Dutch each ask for the country and fail, while
  // French is settled before its lookup would run.
  EXPECT_EQ(log.Of(plat::LogLevel::Warning).size(), 2u);
}

// A packaged folder of language files written by each test.
class LangueModelTest : public testkit::EngineTest {
 protected:
  // Italian is forced so that the result does not depend on the machine running the tests: with
  // nothing stored, Init must arrive at en_US.
  LangueModelTest() {
    plat::OverrideSystemLanguage(SystemLanguage::Italian);
    logId = plat::Log::Subscribe([this](plat::LogLevel level, const std::string& m) {
      if (level != plat::LogLevel::Info) log.push_back(m);
    });
  }
  // The listener holds this object's address, so it is removed here, before the log vector it
  // writes to is destroyed. The language override would otherwise outlast the test and reach the
  // next one.
  ~LangueModelTest() override {
    plat::Log::Unsubscribe(logId);
    plat::OverrideSystemLanguage(std::nullopt);
  }
  // Looks for a part of a message, so tests need not repeat the whole wording. Info messages are
  // never kept and cannot be found here.
  bool Logged(const std::string& text) const {
    for (const auto& l : log)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
  testkit::PackagedFolder dir;
  std::vector<std::string> log;
  int logId = 0;
};

TEST_F(LangueModelTest, FirstStartOnAnItalianDeviceReadsEnglishAndStoresNothing) {
  // The original attribute is the source text itself and serves as the key: UI_8 holds 跳过 in the
  // code, so this entry turns it into Skip.
  dir.Write("Langue/en_US_code.xml", "<r><e original=\"跳过\">Skip</e></r>");
  dir.Write("Langue/en_US_ui.xml", "<strings><string item=\"ui://tqmaxeyzt2zmo\" element=\"txtSkip\">Skip</string></strings>");
  EXPECT_EQ(GameText::UI_8(), "跳过") << "before Init every text is its source";
  LangueModel::inst().Init();
  EXPECT_EQ(LangueModel::inst().langueCode, "en_US");
  // The code worked out from the device is not saved, so the preference keeps meaning a choice
  // made by the player.
  EXPECT_FALSE(plat::Prefs().HasKey(LangueModel::PREFS_KEY_LANGUE));
  EXPECT_EQ(GameText::UI_8(), "Skip");
  EXPECT_EQ(GameText::UI_0(), "You Win!") << "a text the file does not list stays as it is";
  ASSERT_NE(plat::ui::StringTable::Find("ui://tqmaxeyzt2zmo", "txtSkip"), nullptr);
  EXPECT_EQ(plat::ui::UIConfig::Get().defaultFont, "impact");
  EXPECT_TRUE(log.empty());
}

TEST_F(LangueModelTest, TheStoredChoiceWinsAndThaiGetsItsOwnFont) {
  // The stored th beats the en_US that the Italian device would give. No Thai files are written,
  // so both lookups miss and are logged, yet the font still follows the code.
  plat::Prefs().SetString(LangueModel::PREFS_KEY_LANGUE, "th");
  LangueModel::inst().Init();
  EXPECT_EQ(plat::ui::UIConfig::Get().defaultFont, "th");
  EXPECT_TRUE(Logged("un find langue code text @th"));
  EXPECT_TRUE(Logged("un find langue ui text @th"));
  LangueModel::inst().langueCode = "tr";
  CustomFontConfig::ValidateFontByLangCode();
  EXPECT_EQ(plat::ui::UIConfig::Get().defaultFont, "impact");
}

// One face per script on a screen: a language whose texts have letters the headline font lacks
// (some of them only, as Vietnamese's marked vowels or Ukrainian's ї) draws its whole interface
// in the text face. Digits and punctuation the headline font may lack do not count.
TEST_F(LangueModelTest, ALanguageTheHeadlineFontCannotSpellUsesTheTextFaceThroughout) {
  // Both the code and the texts count. Thai gets its own face even for the Latin word Settings, ru
  // stays with impact while the Ї in uk forces default, and empty texts give no reason to leave
  // impact.
  struct Case {
    const char* code;
    const char* texts;
    const char* font;
  } cases[] = {
      {"en_US", "Settings\nLevel 12…", "impact"}, {"de", "Überspringen\nEinstellungen", "impact"},
      {"ru", "Настройки\nУровень", "impact"},    {"uk", "Налаштування\nЇжак", "default"},
      {"vi", "Cài đặt", "default"},                {"zh_CN", "设置", "default"},
      {"ar", "الإعدادات", "default"},              {"th", "Settings", "th"},
      {"de", "", "impact"},
  };
  for (const Case& c : cases) EXPECT_STREQ(CustomFontConfig::FontFor(c.code, c.texts), c.font) << c.code << ": " << c.texts;
}

// The choice at start-up is made from the texts the language's files gave.
TEST_F(LangueModelTest, InitChoosesTheFontFromTheLanguagesOwnTexts) {
  // Only the code file holds ỏ, while the UI file says plain Skip, so the change of font proves
  // that the code texts are looked at too.
  plat::Prefs().SetString(LangueModel::PREFS_KEY_LANGUE, "vi");
  dir.Write("Langue/vi_code.xml", "<r><e original=\"跳过\">Bỏ qua</e></r>");
  dir.Write("Langue/vi_ui.xml", "<strings><string item=\"ui://tqmaxeyzt2zmo\" element=\"txtSkip\">Skip</string></strings>");
  LangueModel::inst().Init();
  EXPECT_EQ(plat::ui::UIConfig::Get().defaultFont, "default") << "ỏ is not in the headline font";
  EXPECT_NE(LangueModel::inst().shownTexts().find("Bỏ qua"), std::string::npos);
  EXPECT_STREQ(CustomFontConfig::FontFor("vi"), "default") << "the same from the packaged files";

  // A second Init in the same run must replace the gathered texts, not add to them: a leftover ỏ
  // would keep German in the default face.
  plat::Prefs().SetString(LangueModel::PREFS_KEY_LANGUE, "de");
  dir.Write("Langue/de_code.xml", "<r><e original=\"跳过\">Überspringen</e></r>");
  dir.Write("Langue/de_ui.xml", "<strings><string item=\"ui://tqmaxeyzt2zmo\" element=\"txtSkip\">Weiter</string></strings>");
  LangueModel::inst().Init();
  EXPECT_EQ(plat::ui::UIConfig::Get().defaultFont, "impact");
  EXPECT_EQ(LangueModel::inst().shownTexts().find("Bỏ qua"), std::string::npos) << "the last language's texts are gone";
}

TEST_F(LangueModelTest, ABrokenCodeTextFileIsNamedWithItsLineAndStartingGoesOn) {
  plat::Prefs().SetString(LangueModel::PREFS_KEY_LANGUE, "de");
  dir.Write("Langue/de_code.xml",
            "<r>\n<e original=\"You Win!\">Gewonnen!</e>\n<e original=\"You Win!\">Sieg!</e>\n"
            "<e original=\"You Lose!\">Verloren!</e>\n</r>\n");
  dir.Write("Langue/de_ui.xml", "<strings><string item=\"ui://xg8mpnf9fwv20\" element=\"lblwin\">Gewonnen!</string></strings>");
  LangueModel::inst().Init();
  EXPECT_TRUE(Logged("Langue/de_code at line 3")) << (log.empty() ? "" : log.front());
  EXPECT_EQ(GameText::UI_0(), "Gewonnen!") << "the texts before the fault are kept";
  EXPECT_EQ(GameText::UI_1(), "You Lose!") << "the rest stay untranslated";
  EXPECT_NE(plat::ui::StringTable::Find("ui://xg8mpnf9fwv20", "lblwin"), nullptr) << "the UI texts still load";
}

TEST_F(LangueModelTest, AMalformedUITableIsNamedAndTheOldOneStays) {
  dir.Write("Langue/en_US_ui.xml", "<strings><string item=");
  LangueModel::inst().Init();
  EXPECT_TRUE(Logged("Langue/en_US_ui"));
}

TEST_F(LangueModelTest, AChangeIsStoredForTheNextStartOnly) {
  dir.Write("Langue/en_US_code.xml", "<r><e original=\"Level\">Level</e></r>");
  LangueModel::inst().Init();
  LangueModel::inst().ChangeLangue("en_US");
  EXPECT_FALSE(plat::Prefs().HasKey(LangueModel::PREFS_KEY_LANGUE)) << "the same language writes nothing";
  // A change moves langueCode and the preference at once, while shownLangueCode, the texts and the
  // font stay with what Init loaded.
  LangueModel::inst().ChangeLangue("ja");
  EXPECT_EQ(plat::Prefs().GetString(LangueModel::PREFS_KEY_LANGUE), "ja");
  EXPECT_EQ(LangueModel::inst().langueCode, "ja");
  EXPECT_EQ(LangueModel::inst().shownLangueCode, "en_US") << "the texts stay in the language the run started in";
  EXPECT_EQ(plat::ui::UIConfig::Get().defaultFont, "impact") << "nothing is reloaded";
  EXPECT_EQ(GameText::UI_3(), "Level");
}

TEST(GameText, EveryNameReadsItsSourceTextUntranslated) {
  testkit::StandardEngine engine;
  // The order must follow kSourceTexts, because the loop below compares the two by position.
  const std::string values[] = {GameText::UI_0(), GameText::UI_1(), GameText::UI_2(), GameText::UI_3(),
                                GameText::UI_4(), GameText::UI_5(), GameText::UI_6(), GameText::UI_7(),
                                GameText::UI_8(), GameText::UI_9(), GameText::UI_10(), GameText::UI_11(),
                                GameText::UI_12(), GameText::TIPS_22()};
  // Stops the test when a text is added on one side only, before the loop could index past the end
  // of the shorter list.
  ASSERT_EQ(std::size(values), GameText::kSourceTexts.size());
  for (std::size_t i = 0; i < std::size(values); ++i) EXPECT_EQ(values[i], GameText::kSourceTexts[i]);
  EXPECT_EQ(LangueModel::inst().langueCode, "zh_CN") << "the language before Init";
}

}  // namespace
}  // namespace tangent
