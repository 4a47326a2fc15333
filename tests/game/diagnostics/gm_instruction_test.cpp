// Developer commands: the registry, each command's effect and refusals, the hooks other
// subsystems fill in, the console in a scene and commands sent by an automation script.
#include "game/diagnostics/gm_instruction.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <sstream>
#include <thread>

#include "testkit/sandboxes.h"
#include "game/core/preference_keys.h"
#include "game/core/user_data_mgr.h"
#include "game/diagnostics/clog.h"
#include "game/diagnostics/debug_console.h"
#include "game/diagnostics/debugger.h"
#include "game/localisation/langue_code.h"
#include "platform/automation/automation.h"
#include "platform/net/http_module.h"
#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// Drives the command handler directly, with no console in the scene, and reads the outcome from
// its return value, the engine's state and the recorded log.
class GMInstructionTest : public testkit::EngineTest {
 protected:
  GMInstructionTest() {
    // The lang command accepts only codes found in this list, and an empty list counts as a hook
    // that was not registered, so the lang tests depend on this loop.
    for (const LangueEntry& l : kLangues) gm.hooks.languageCodes.emplace_back(l.code);  // as localisation does
  }
  GameGMInstruction gm;
  testkit::LogRecorder log;
};

// The base class returns false even for "help", which the game's own handler accepts.
TEST_F(GMInstructionTest, BaseHandlerUnderstandsNothing) {
  GMInstructionManagerBase base;
  EXPECT_FALSE(base.GMInstructionHandle("help"));
}

TEST_F(GMInstructionTest, HelpListsEveryCommandOnOneLineEach) {
  ASSERT_TRUE(gm.GMInstructionHandle("help"));
  std::vector<std::string> lines;
  std::istringstream help(gm.HelpText());
  for (std::string line; std::getline(help, line);) lines.push_back(line);
  // Compared with the help text index by index, so the alphabetical order matters: a new command
  // needs its usage inserted at its sorted place here.
  const char* usages[] = {"ads fill 0..1", "fps N", "get URL [SECONDS]", "help", "lang CODE", "level N", "lives N", "log on|off", "lose", "win"};
  ASSERT_EQ(lines.size(), std::size(usages));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The line must begin with the usage followed by two spaces. The next check asks for at least
    // one more character, so a command with an empty description fails.
    EXPECT_EQ(lines[i].rfind(std::string(usages[i]) + "  ", 0), 0u) << lines[i];
    EXPECT_GT(lines[i].size(), std::string(usages[i]).size() + 2) << "each has its line of help";
  }
}

TEST_F(GMInstructionTest, CommandsThatNeedOnlyTheCoreChangeWhatTheySay) {
  ASSERT_TRUE(gm.GMInstructionHandle("level 7"));
  EXPECT_EQ(UserDataMgr::inst().getCurLevel(), 7);
  // Read from the preferences as well, since the level has to be stored and not just held in
  // memory.
  EXPECT_EQ(plat::Prefs().GetInt(PrefsKeys::CUR_LEVEL, 0), 7);
  ASSERT_TRUE(gm.GMInstructionHandle("fps 30"));
  EXPECT_EQ(engine().targetFrameRate(), 30);
  // Extra spaces before, between and after the words are ignored.
  ASSERT_TRUE(gm.GMInstructionHandle("  log   on "));
  EXPECT_TRUE(CLog::FireLog);
  ASSERT_TRUE(gm.GMInstructionHandle("log off"));
  EXPECT_FALSE(CLog::FireLog);
  ASSERT_TRUE(gm.GMInstructionHandle("lang zh_CN"));
  EXPECT_EQ(plat::Prefs().GetString(PrefsKeys::LANGUE_CODE), "zh_CN");
}

// A stored code the game has no language for is replaced at the next start: the console takes
// exactly the game's twenty, and a refusal lists them.
TEST_F(GMInstructionTest, LangTakesExactlyTheGamesLanguageCodes) {
  for (const LangueEntry& l : kLangues) {
    EXPECT_TRUE(gm.GMInstructionHandle(std::string("lang ") + l.code)) << l.code;
    EXPECT_EQ(plat::Prefs().GetString(PrefsKeys::LANGUE_CODE), l.code);
  }
  // A known code is stored first so that the last check can tell a refused command from one that
  // overwrote the preference.
  plat::Prefs().SetString(PrefsKeys::LANGUE_CODE, "fr");
  // Near misses: a bare language, a dash for the underscore, the wrong case, a trailing underscore
  // and codes that are not in the list. Matching is exact, with no fallback to a similar code.
  for (const char* code : {"en", "zh-CN", "EN_US", "en_US_", "pt_BR", "xx"}) {
    log.Clear();
    EXPECT_FALSE(gm.GMInstructionHandle(std::string("lang ") + code)) << code;
    ASSERT_EQ(log.Of(plat::LogLevel::Warning).size(), 1u) << code;
    const std::string refusal = log.Of(plat::LogLevel::Warning)[0];
    for (const char* listed : {"en_US", "zh_CN", "zh_TW", "nl"}) EXPECT_NE(refusal.find(listed), std::string::npos) << refusal;
  }
  EXPECT_EQ(plat::Prefs().GetString(PrefsKeys::LANGUE_CODE), "fr");
}

TEST_F(GMInstructionTest, BadInputIsRefusedWithAWarningAndChangesNothing) {
  // Covers missing, extra and non-numeric arguments, values just out of range, and unknown
  // commands. "nan" and "inf" deserve their own cases because C number parsing accepts both as
  // numbers, so a parse check alone would let them through.
  const char* bad[] = {"level", "level 0", "level x", "level 3 4", "fps 0", "fps sixty", "log maybe", "lang ../../x",
                       "lang e", "ads fill 2", "ads fill -0.1", "ads fill nan", "ads 0.5", "lives -1", "win now", "teleport 3",
                       "get", "get http://127.0.0.1:9/ 0", "get http://127.0.0.1:9/ soon",
                       "get http://127.0.0.1:9/ inf", "get a b c"};
  for (const char* command : bad) {
    log.Clear();
    EXPECT_FALSE(gm.GMInstructionHandle(command)) << command;
    EXPECT_EQ(log.Of(plat::LogLevel::Warning).size(), 1u) << command;
  }
  // Kept out of the loop because it is checked only for the false result, not for a warning.
  EXPECT_FALSE(gm.GMInstructionHandle("")) << "an empty line is no command";
  // Level 1 and 60 frames per second are the starting values, so none of the refused level or fps
  // commands took effect.
  EXPECT_EQ(UserDataMgr::inst().getCurLevel(), 1);
  EXPECT_EQ(engine().targetFrameRate(), 60);
}

TEST_F(GMInstructionTest, GameplayAndAdCommandsRunTheirHooksOrSayTheHookIsMissing) {
  // The fixture fills this list, so it is emptied to make "lang fr" report a missing hook like the
  // other four commands.
  gm.hooks.languageCodes.clear();
  for (const char* command : {"lives 5", "win", "lose", "ads fill 0.5", "lang fr"}) {
    log.Clear();
    EXPECT_FALSE(gm.GMInstructionHandle(command)) << command;
    EXPECT_EQ(log.Count(plat::LogLevel::Warning, "has not registered its hook"), 1) << command;
  }
  std::vector<std::string> calls;
  gm.hooks.setLives = [&](int n) { calls.push_back("lives " + std::to_string(n)); return true; };
  gm.hooks.win = [&] { calls.push_back("win"); return true; };
  gm.hooks.lose = [&] { calls.push_back("lose"); return false; };  // no attempt running
  gm.hooks.setAdsFill = [&](double f) { calls.push_back("fill " + std::to_string(f)); return true; };
  // The two change hooks return nothing and are optional: level and lang also succeed in the tests
  // that leave them unset.
  gm.hooks.onLevelChanged = [&](int n) { calls.push_back("level " + std::to_string(n)); };
  gm.hooks.onLanguageChanged = [&](const std::string& code) { calls.push_back("lang " + code); };
  gm.hooks.languageCodes = {"en_US", "fr"};
  EXPECT_TRUE(gm.GMInstructionHandle("lives 5"));
  EXPECT_TRUE(gm.GMInstructionHandle("win"));
  // The hook does run, as the recorded "lose" below shows; its false result is passed on as the
  // result of the command.
  EXPECT_FALSE(gm.GMInstructionHandle("lose"));
  EXPECT_TRUE(gm.GMInstructionHandle("ads fill 0.5"));
  EXPECT_TRUE(gm.GMInstructionHandle("level 4"));
  EXPECT_TRUE(gm.GMInstructionHandle("lang fr"));
  // std::to_string prints a double with six decimals, hence "fill 0.500000" for an input of 0.5.
  EXPECT_EQ(calls, (std::vector<std::string>{"lives 5", "win", "lose", "fill 0.500000", "level 4", "lang fr"}));
}

// `get` reports what the game's HTTP client hands its callers: body and status on success, the
// client's error (with status and body) on an error status or a failed connection.
TEST_F(GMInstructionTest, GetLogsWhatTheHttpClientReported) {
  const std::string refused = testkit::RefusedLoopbackUrl();
  ASSERT_FALSE(refused.empty());
  httplib::Server server;
  server.set_keep_alive_max_count(1);  // no kept-alive connection holds the server's stop back
  server.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("level pack\nv2", "text/plain"); });
  server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such file", "text/plain");
  });
  // Binding here, before the thread starts, makes the port known in time to build the URLs.
  const int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  // From here to the join only EXPECT checks are used. A failing ASSERT would return early and
  // destroy a thread that is still joinable, which ends the whole process.
  std::thread serving([&] { server.listen_after_bind(); });
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  struct Case {
    std::string url;
    plat::LogLevel level;
    std::string said;
  };
  // "level pack", a newline and "v2" are 10 + 1 + 2 = 13 bytes; the logged body shows the newline
  // as a space. "no such file" is 12 bytes.
  const Case cases[] = {
      {base + "/ok", plat::LogLevel::Info, "get " + base + "/ok succeeded: status 200, 13 bytes: \"level pack v2\""},
      {base + "/missing", plat::LogLevel::Warning, "get " + base + "/missing failed: HTTP 404; status 404, 12 bytes: \"no such file\""},
      {refused, plat::LogLevel::Warning, "get " + refused + " failed: Couldn't connect to server"},
  };
  plat::HttpClient& http = plat::HttpModule::Get().client();
  for (const Case& c : cases) {
    log.Clear();
    // True means the request was started, so it is expected for the 404 and the refused connection
    // too. Their failure shows up only later, in the log.
    EXPECT_TRUE(gm.GMInstructionHandle("get " + c.url + " 5")) << c.url;
    EXPECT_EQ(log.Count(plat::LogLevel::Info, "@GM get " + c.url + " started"), 1) << c.url;
    // The result is logged while the client is polled. The limit of 200 rounds turns a stuck
    // request into a failed check instead of an endless loop.
    for (int round = 0; round < 200 && http.ActiveCount() > 0; ++round) http.Poll(25);
    EXPECT_EQ(log.Count(c.level, "@GM " + c.said), 1) << c.url;
  }
  // Stopping makes listen_after_bind return; without it the join would wait forever.
  server.stop();
  serving.join();
}

TEST(DebugConsoleTest, OffWithoutDebugAndAddedOnceWithIt) {
  {
    // Scoped so that this engine is gone before the developer one is created.
    testkit::StandardEngine player;
    EXPECT_EQ(AddDebugConsole(player.scene()), nullptr);
    EXPECT_EQ(FindDebugConsole(), nullptr);
  }
  plat::EngineConfig config = plat::EngineConfig::ForTests();
  config.debug = true;
  testkit::StandardEngine developer(config);
  plat::GameObject* console = AddDebugConsole(developer.scene());
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(AddDebugConsole(developer.scene()), console) << "a second scene finds the one that survived";
  developer.Step();
  ASSERT_NE(FindDebugConsole(), nullptr);
  FindDebugConsole()->currGmInstruction() = "fps 24";
  FindDebugConsole()->SubmitInstruction();
  EXPECT_EQ(developer.targetFrameRate(), 24) << "the console hands its field to the commands";
}

TEST(DebugConsoleTest, ScriptCommandsReachTheCommands) {
  testkit::TempDir dir;
  dir.Write("commands.txt",
            "{\"frame\": 2, \"do\": \"command\", \"text\": \"level 9\"}\n"
            "{\"frame\": 3, \"do\": \"command\", \"text\": \"fps 20\"}\n");
  // The same script runs with and without the console, so the second pass shows what happens to
  // commands that have no receiver.
  for (bool debug : {true, false}) {
    SCOPED_TRACE(debug ? "--debug" : "player");
    // Created anew for each pass, so warnings from one run are not counted in the other.
    testkit::LogRecorder log;
    plat::EngineConfig config = plat::EngineConfig::ForTests();
    config.debug = debug;
    testkit::StandardEngine run(config);
    std::string why;
    auto* automation = run.findModule<plat::Automation>();
    ASSERT_NE(automation, nullptr);
    ASSERT_TRUE(automation->LoadScript((dir / "commands.txt").string(), dir.path().string(), &why)) << why;
    AddDebugConsole(run.scene());
    // Five steps are enough to go past frames 2 and 3, where the script sends its commands.
    for (int i = 0; i < 5; ++i) run.Step();
    EXPECT_EQ(UserDataMgr::inst().getCurLevel(), debug ? 9 : 1);
    EXPECT_EQ(run.targetFrameRate(), debug ? 20 : 60);
    // Without the console each of the two script commands gives one warning, and level and frame
    // rate keep their starting values of 1 and 60.
    EXPECT_EQ(log.Count(plat::LogLevel::Warning, "nothing runs the command"), debug ? 0 : 2);
  }
}

}  // namespace
}  // namespace tangent
