/*
 * Checks timed input scripts at three levels: parsing text into actions, reading a script file
 * under a size cap, and playing a script through a whole engine run. The engine tests share one
 * order: write the script to a temporary folder, set scriptPath on a test config, build the
 * Engine, then call AddStandardModules, which is where a bad script is refused. Runs that go ahead
 * add a logging component to the scene, whose Update appends what it sees to a static vector. The
 * engine is destroyed at the end of an inner block, and the log is checked after that.
 */
#include "platform/automation/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/time.h"
#include "platform/automation/automation.h"
#include "platform/core/probes.h"
#include "platform/setup/standard_modules.h"
#include "testkit/fifo.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

TEST(Script, ReadsEveryActionKind) {
  auto r = ParseScript(
      "{\"frame\": 10, \"do\": \"tap\", \"x\": 640, \"y\": 360}\n"
      "\n# a comment\n"
      "{\"time\": 1.5, \"do\": \"key\", \"key\": \"escape\"}\n"
      "{\"frame\": 60, \"do\": \"screenshot\", \"path\": \"shot.png\"}\n"
      "{\"frame\": 100, \"do\": \"dump\", \"path\": \"state.json\"}\n"
      "{\"frame\": 105, \"do\": \"command\", \"text\": \"level 5\"}\n"
      "{\"frame\": 110, \"do\": \"quit\"}\n");
  ASSERT_TRUE(r.ok()) << r.error;
  // The blank line and the comment yield no action, so the eight lines of text give six.
  ASSERT_EQ(r.actions.size(), 6u);
  EXPECT_EQ(r.actions[4].kind, ScriptAction::Kind::Command);
  EXPECT_EQ(r.actions[4].text, "level 5");
  EXPECT_EQ(r.actions[0].kind, ScriptAction::Kind::Tap);
  EXPECT_EQ(r.actions[0].x, 640);
  EXPECT_EQ(r.actions[1].time, 1.5);
  EXPECT_EQ(r.actions[1].keyCode, 27);
  EXPECT_EQ(r.actions[1].line, 4);
  EXPECT_EQ(r.actions[2].path, "shot.png");
}

// A comment may be indented like the lines around it; written as an action, it would still
// be a comment.
TEST(Script, IndentedCommentLinesAreSkipped) {
  // The first comment wraps a valid quit; were it parsed, there would be two actions and the first
  // would not be a tap.
  auto r = ParseScript("  # {\"frame\": 1, \"do\": \"quit\"}\n"
                       "\t# taps come next\n"
                       "  {\"frame\": 2, \"do\": \"tap\", \"x\": 1, \"y\": 2}\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.actions.size(), 1u);
  EXPECT_EQ(r.actions[0].kind, ScriptAction::Kind::Tap);
  EXPECT_EQ(r.actions[0].line, 3);
}

TEST(Script, BadLinesNameTheLineAndTheReason) {
  using namespace std::string_literals;
  struct Case {
    // A std::string, not a C string, because two cases hold a NUL byte in the middle; with the s
    // suffix the literal keeps its full length instead of ending at that byte.
    std::string text;
    const char* error;
  };
  const Case cases[] = {
      {"{\"frame\": 1, \"do\": \"quit\"}\nnot json", "line 2: not valid JSON"},
      {"{\"do\": \"quit\"}", "line 1: needs exactly one of \"frame\" or \"time\""},
      {"{\"frame\": 1, \"time\": 2, \"do\": \"quit\"}", "line 1: needs exactly one of \"frame\" or \"time\""},
      {"{\"frame\": -1, \"do\": \"quit\"}", "line 1: \"frame\" must be a whole number >= 0"},
      {"{\"frame\": 1.5, \"do\": \"quit\"}", "line 1: \"frame\" must be a whole number >= 0"},
      {"{\"frame\": 1}", "line 1: needs \"do\" with the action's name"},
      {"{\"frame\": 1, \"do\": \"fly\"}", "line 1: unknown action \"fly\" (tap, down, drag, up, key, screenshot, dump, command, quit)"},
      {"{\"frame\": 1, \"do\": \"command\"}", "line 1: \"command\" needs the command's \"text\", such as \"level 5\""},
      {"{\"frame\": 1, \"do\": \"command\", \"text\": \"\"}", "line 1: \"command\" needs the command's \"text\", such as \"level 5\""},
      {"{\"frame\": 1, \"do\": \"tap\", \"x\": 3}", "line 1: \"tap\" needs numbers \"x\" and \"y\" (window pixels)"},
      {"{\"frame\": 1, \"do\": \"key\", \"key\": \"nokey\"}", "line 1: unknown key \"nokey\""},
      {"{\"frame\": 1, \"do\": \"dump\"}", "line 1: \"dump\" needs a \"path\" to write"},
      {"[1, 2]", "line 1: expected a JSON object"},
      {"{\"frame\": 1, \"do\": \"up\", \"x\": 1, \"y\": 1, \"button\": 1}", "line 1: \"button\" must be \"left\", \"right\" or \"middle\""},
      {"{\"frame\": 1, \"do\": \"drag\", \"x\": 1, \"y\": 1, \"button\": \"right\"}", "line 1: \"drag\" takes no \"button\" (a drag moves whatever is held)"},
      {"{\"frame\": 1, \"do\": \"quit\"}\n{\"frame\": 2, \"do\": \"quit\"\0}"s, "line 2: holds a NUL byte (a script is text)"},
      {"\n# a comment with \0 in it"s, "line 2: holds a NUL byte (a script is text)"},
  };
  for (const Case& c : cases) {
    auto r = ParseScript(c.text);
    EXPECT_EQ(r.error, c.error) << c.text;
    // One bad line discards the whole script: the first case opens with a valid quit, yet no
    // action is returned.
    EXPECT_TRUE(r.actions.empty());
  }
}

// What is read is capped: a device or a pipe that never ends is refused, not read into memory.
TEST(ScriptFile, RefusesWhatIsNotAShortTextFile) {
  testkit::TempDir dir;
  std::filesystem::create_directories(dir / "folder.jsonl");
  // 1023 spaces and a newline make 1024 bytes, so whole lines land exactly on the cap: 4 MiB is
  // 4096 of them. Blank lines suffice, as the text is only read here, not parsed.
  const std::string line(1023, ' ');
  std::string atCap;
  while (atCap.size() < kMaxScriptBytes) atCap += line + "\n";
  ASSERT_EQ(atCap.size(), kMaxScriptBytes);
  dir.Write("at-cap.jsonl", atCap);
  // One byte past the cap. Together with the file above it pins the limit as inclusive: exactly
  // the cap is read, one more byte is refused.
  dir.Write("over-cap.jsonl", atCap + "\n");
  struct Case {
    std::filesystem::path file;
    const char* why;  // empty: read whole
  };
  const Case cases[] = {
      {dir / "at-cap.jsonl", ""},
      {dir / "over-cap.jsonl", "is longer than 4 MiB (a script is a short text file)"},
      {"/dev/zero", "cannot be read: it is a device, not a file"},
      {dir / "folder.jsonl", "is a folder, not a script"},
      {dir / "missing.jsonl", "cannot be read: No such file or directory"},
  };
  for (const Case& c : cases) {
    std::string text, why;
    // The result and the reason must agree: true comes with an empty reason, false with a filled
    // one.
    EXPECT_EQ(ReadScriptFile(c.file, text, why), std::string(c.why).empty()) << c.file;
    EXPECT_EQ(why, c.why) << c.file;
    if (why.empty()) {
      EXPECT_EQ(text, atCap);
    }
  }
}

// A FIFO with nobody writing to it would block a plain open for ever, before the first frame.
TEST(ScriptFile, AFifoIsRefusedWithoutWaitingForAWriter) {
  testkit::TempDir dir;
  const auto fifo = dir / "script.jsonl";
  testkit::MakeFifo(fifo);
  std::string text, why;
  // Starts as true so that the check for false below also proves that the call came back and
  // stored its result.
  bool read = true;
  EXPECT_TRUE(testkit::ReturnsWithNobodyAtTheOtherEnd(fifo, [&] { read = ReadScriptFile(fifo, text, why); }));
  EXPECT_FALSE(read);
  EXPECT_EQ(why, "cannot be read: it is a FIFO, not a file");
}

TEST(Script, ABadScriptStopsTheEngineBeforeTheFirstFrame) {
  testkit::TempDir dir;
  dir.Write("bad.jsonl", "{\"frame\": 1, \"do\": \"quit\"}\n{\"frame\": 2, \"do\": \"jump\"}\n");
  EngineConfig c = EngineConfig::ForTests();
  c.scriptPath = (dir / "bad.jsonl").string();
  Engine e(c);
  // The engine itself comes up with a bad script; the failure shows only when the standard modules
  // are added.
  ASSERT_TRUE(e.ok()) << e.error();
  std::string why;
  EXPECT_FALSE(AddStandardModules(e, &why));
  // Searches for the message instead of comparing the whole string, so other text may surround it.
  EXPECT_NE(why.find("line 2: unknown action \"jump\""), std::string::npos) << why;
}

// Records the pointer events each frame's Update sees.
struct PointerLog : Component {
  // Owned by the test. The component keeps only the pointer, so the vector has to live as long as
  // the scene does.
  std::vector<std::pair<int, PointerEvent>>* seen;
  explicit PointerLog(std::vector<std::pair<int, PointerEvent>>* s) : seen(s) {}
  void Update() override {
    for (auto& ev : Input::pointerEvents()) seen->emplace_back(Time::frameCount(), ev);
  }
};

TEST(Automation, ScriptedTapReachesTheFrameAndTheDumpListsObjectsAndProbes) {
  testkit::TempDir dir;
  const auto dumpPath = dir / "state.json";
  // The dump's path is relative, and the test looks for the file beside the script.
  dir.Write("run.jsonl",
            "{\"frame\": 2, \"do\": \"tap\", \"x\": 10, \"y\": 20}\n"
            "{\"frame\": 3, \"do\": \"dump\", \"path\": \"state.json\"}\n"
            "{\"frame\": 4, \"do\": \"quit\"}\n");
  EngineConfig c = EngineConfig::ForTests();
  c.scriptPath = (dir / "run.jsonl").string();
  static std::vector<std::pair<int, PointerEvent>> seen;  // outlives the engine's teardown
  // A static vector keeps its contents if the test is repeated in one process, which would spoil
  // the count below.
  seen.clear();
  {
    Engine e(c);
    std::string why;
    // The && keeps modules from being added to an engine that failed to start; whichever step
    // failed, its text is printed.
    ASSERT_TRUE(e.ok() && AddStandardModules(e, &why)) << e.error() << why;
    Probes::Register("lives", [] { return std::string("3"); });
    auto& go = e.scene().CreateObject("ball");
    go.SetTag("Player");
    go.transform().SetLocalPosition({1, 2, 3});
    go.AddComponent<PointerLog>(&seen);
    e.scene().CreateObject("hidden").SetActive(false);
    EXPECT_EQ(e.Run(), 0);
    // Frames 0 to 4 run in full, which makes five.
    EXPECT_EQ(e.time().frameCount, 5) << "quit at frame 4 ends the run after it";
  }
  // One tap gives two entries, a Down and an Up.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].first, 2);
  EXPECT_EQ(seen[0].second.type, PointerEvent::Type::Down);
  EXPECT_EQ(seen[1].second.type, PointerEvent::Type::Up);
  EXPECT_EQ(seen[0].second.position, (Vec2{10, 20}));

  std::ifstream in(dumpPath);
  ASSERT_TRUE(in) << "the dump was written";
  auto dump = nlohmann::json::parse(in);
  EXPECT_EQ(dump["frame"], 3);
  // Frame 0 is at time 0 and each test frame lasts 1/60 s, so frame 3 is at 0.05 s. The tolerance
  // absorbs rounding.
  EXPECT_NEAR(dump["time"].get<double>(), 3.0 / 60, 1e-6);
  // The probe returned the string "3", but the dump holds the number 3; a JSON string would not
  // equal an int.
  EXPECT_EQ(dump["probes"]["lives"], 3);
  ASSERT_EQ(dump["objects"].size(), 1u) << "inactive objects are left out";
  EXPECT_EQ(dump["objects"][0]["name"], "ball");
  EXPECT_EQ(dump["objects"][0]["tag"], "Player");
  EXPECT_EQ(dump["objects"][0]["position"][2], 3.0);
}

// Frame 0 is the first frame: what a script does there happens before anything else the
// player could do.
TEST(Automation, AnActionAtFrameZeroRunsOnTheFirstFrame) {
  testkit::TempDir dir;
  dir.Write("run.jsonl", "{\"frame\": 0, \"do\": \"tap\", \"x\": 7, \"y\": 8}\n");
  EngineConfig c = EngineConfig::ForTests();
  c.scriptPath = (dir / "run.jsonl").string();
  // This script has no quit, so the frame limit ends the run. The frames after the first would
  // reveal a tap that was played again.
  c.maxFrames = 3;
  static std::vector<std::pair<int, PointerEvent>> seen;  // outlives the engine's teardown
  seen.clear();
  {
    Engine e(c);
    std::string why;
    ASSERT_TRUE(e.ok() && AddStandardModules(e, &why)) << e.error() << why;
    e.scene().CreateObject("watcher").AddComponent<PointerLog>(&seen);
    EXPECT_EQ(e.Run(), 0);
  }
  ASSERT_EQ(seen.size(), 2u) << "one press and one release, once";
  EXPECT_EQ(seen[0].first, 0);
  EXPECT_EQ(seen[0].second.type, PointerEvent::Type::Down);
  EXPECT_EQ(seen[0].second.position, (Vec2{7, 8}));
}

// The level editor confirms a stroke with a right-button release: a script can press one.
struct RightButtonLog : Component {
  std::vector<int>* released;
  explicit RightButtonLog(std::vector<int>* r) : released(r) {}
  void Update() override {
    if (Input::GetMouseButtonUp(1)) released->push_back(Time::frameCount());
    // Frame numbers are not negative, so -1 marks a frame where the right button leaked into
    // touches or the left button. The exact comparison at the end of the test then fails.
    if (Input::touchCount() != 0 || Input::GetMouseButton(0)) released->push_back(-1);
  }
};

TEST(Automation, ScriptedRightButtonReachesTheMouseButtonsAndMakesNoTouch) {
  testkit::TempDir dir;
  dir.Write("run.jsonl",
            "{\"frame\": 2, \"do\": \"down\", \"x\": 5, \"y\": 5, \"button\": \"right\"}\n"
            "{\"frame\": 4, \"do\": \"up\", \"x\": 5, \"y\": 5, \"button\": \"right\"}\n"
            "{\"frame\": 6, \"do\": \"quit\"}\n");
  EngineConfig c = EngineConfig::ForTests();
  c.scriptPath = (dir / "run.jsonl").string();
  static std::vector<int> released;  // outlives the engine's teardown
  released.clear();
  {
    Engine e(c);
    std::string why;
    ASSERT_TRUE(e.ok() && AddStandardModules(e, &why)) << e.error() << why;
    e.scene().CreateObject("editor").AddComponent<RightButtonLog>(&released);
    EXPECT_EQ(e.Run(), 0);
  }
  // The button goes down at frame 2 and up at frame 4: one release, seen on that frame alone, and
  // no -1.
  EXPECT_EQ(released, (std::vector<int>{4}));
}

}  // namespace
}  // namespace plat
