// Where a script's screenshots and dumps go, and what happens when they cannot be written.
// Scripts come in strangers' bug reports: nothing outside the output folder is ever touched.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/automation/automation.h"
#include "platform/automation/output_file.h"
#include "platform/core/log.h"
#include "platform/scene/scene.h"
#include "platform/setup/standard_modules.h"
#include "testkit/fifo.h"
#include "testkit/testkit.h"

namespace plat {
namespace {
namespace fs = std::filesystem;

struct ScriptRun {
  bool loaded = false;
  std::string why;  // when the script was refused
  std::vector<std::string> unwritten;
};

// Loads `script` (with outputs in outDir, or beside it), then runs `frames` frames, calling
// afterFrame(frame) after each.
ScriptRun RunScript(const fs::path& script, int frames, const std::string& outDir = "",
                    const std::function<void(int)>& afterFrame = {}) {
  EngineConfig c = EngineConfig::ForTests();
  c.scriptPath = script.string();
  c.outDir = outDir;
  Engine e(c);
  ScriptRun run;
  if (!e.ok()) {
    run.why = e.error();
    return run;
  }
  run.loaded = AddStandardModules(e, &run.why);
  if (!run.loaded) return run;
  for (int frame = 0; frame < frames && !e.quitting(); ++frame) {
    e.Step();
    if (afterFrame) afterFrame(frame);
  }
  run.unwritten = e.findModule<Automation>()->unwrittenOutputs();
  return run;
}

// A bug report's folder beside a folder of the player's own files that must stay as they are.
class AutomationOutputs : public ::testing::Test {
 protected:
  AutomationOutputs() {
    fs::create_directories(scripts());
    dir_.Write("outside/secret.txt", "keep");
  }
  fs::path scripts() const { return dir_ / "scripts"; }
  fs::path outside() const { return dir_ / "outside"; }
  fs::path Script(const std::string& text) const {
    dir_.Write("scripts/run.jsonl", text);
    return scripts() / "run.jsonl";
  }
  std::string Secret() const { return testkit::ReadFile(outside() / "secret.txt"); }
  testkit::TempDir dir_;
};

TEST_F(AutomationOutputs, PathsThatLeaveTheOutputFolderAreRefusedAtLoadWithTheirLine) {
  fs::create_directory_symlink(outside(), scripts() / "link-out");
  fs::create_symlink(outside() / "secret.txt", scripts() / "file-out.json");
  struct Case {
    const char* do_;
    const char* path;
    const char* reason;
  };
  const Case cases[] = {
      {"dump", "/tmp/state.json", "the path is absolute"},
      {"dump", "../outside/secret.txt", "the path has a '..' step"},
      {"screenshot", "shots/../../outside/secret.txt", "the path has a '..' step"},
      {"dump", "link-out/secret.txt", "the path leads out of its folder through a link"},
      {"dump", "file-out.json", "the path leads out of its folder through a link"},
      {"dump", "run.jsonl", "it is the script itself"},
  };
  for (const Case& c : cases) {
    const fs::path script = Script(std::string("{\"frame\": 0, \"do\": \"tap\", \"x\": 1, \"y\": 1}\n") +
                                   "{\"frame\": 1, \"do\": \"" + c.do_ + "\", \"path\": \"" + c.path + "\"}\n");
    ScriptRun run = RunScript(script, 3);
    EXPECT_FALSE(run.loaded) << c.path;
    const std::string what = std::string(c.do_) == "dump" ? "state dump" : "screenshot";
    EXPECT_EQ(run.why, "script " + script.string() + " line 2: the " + what + " path \"" + c.path + "\" is refused (" +
                           c.reason + "); outputs stay inside " + fs::canonical(scripts()).string());
    EXPECT_EQ(Secret(), "keep") << c.path;
  }
}

TEST_F(AutomationOutputs, GoToTheScriptsFolderOrTheOutDir) {
  const fs::path script = Script("{\"frame\": 1, \"do\": \"dump\", \"path\": \"state.json\"}\n"
                                 "{\"frame\": 2, \"do\": \"screenshot\", \"path\": \"shots/a.png\"}\n");
  fs::create_directories(scripts() / "shots");
  ScriptRun beside = RunScript(script, 3);
  ASSERT_TRUE(beside.loaded) << beside.why;
  EXPECT_TRUE(beside.unwritten.empty());
  EXPECT_TRUE(fs::is_regular_file(scripts() / "state.json"));
  EXPECT_TRUE(fs::is_regular_file(scripts() / "shots/a.png"));

  fs::create_directories(dir_ / "out/shots");
  ScriptRun elsewhere = RunScript(script, 3, (dir_ / "out").string());
  ASSERT_TRUE(elsewhere.loaded) << elsewhere.why;
  EXPECT_TRUE(elsewhere.unwritten.empty());
  EXPECT_EQ(nlohmann::json::parse(testkit::ReadFile(dir_ / "out/state.json"))["frame"], 1);
  EXPECT_TRUE(fs::is_regular_file(dir_ / "out/shots/a.png"));

  ScriptRun nowhere = RunScript(script, 3, (dir_ / "no-such-folder").string());
  EXPECT_FALSE(nowhere.loaded);
  EXPECT_EQ(nowhere.why, "script " + script.string() + ": its outputs go to " + (dir_ / "no-such-folder").string() +
                             ", which is not a folder");
}

// The folder can change while the game runs (a link put where a folder was): a write follows no
// link inside the output folder.
TEST_F(AutomationOutputs, ALinkThatAppearsMidRunIsRefusedAndNothingOutsideIsTouched) {
  fs::create_directories(scripts() / "sub");
  const fs::path script = Script("{\"frame\": 3, \"do\": \"dump\", \"path\": \"sub/secret.txt\"}\n");
  ScriptRun run = RunScript(script, 5, "", [&](int frame) {
    if (frame != 1) return;
    fs::remove(scripts() / "sub");
    fs::create_directory_symlink(outside(), scripts() / "sub");
  });
  ASSERT_TRUE(run.loaded) << run.why;
  EXPECT_EQ(Secret(), "keep");
  EXPECT_EQ(run.unwritten, (std::vector<std::string>{
                               "line 1: sub/secret.txt (the folder " + fs::canonical(scripts()).string() +
                               "/sub is a symbolic link, which outputs never pass through)"}));
}

// An output is replaced, not written through: a hard link inside the folder to a file outside
// leaves that file as it was.
TEST_F(AutomationOutputs, AHardLinkedOutputIsReplacedNotWrittenThrough) {
  fs::create_hard_link(outside() / "secret.txt", scripts() / "state.json");
  const fs::path script = Script("{\"frame\": 1, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  ScriptRun run = RunScript(script, 3);
  ASSERT_TRUE(run.loaded) << run.why;
  EXPECT_TRUE(run.unwritten.empty());
  EXPECT_EQ(Secret(), "keep");
  EXPECT_EQ(nlohmann::json::parse(testkit::ReadFile(scripts() / "state.json"))["frame"], 1);
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(scripts())) left.push_back(entry.path().filename());
  EXPECT_EQ(left.size(), 2u) << "the script and the dump, no temporary file";
}

TEST_F(AutomationOutputs, UnwrittenOutputsAreLoggedAndListedWithTheirReason) {
  fs::create_directories(scripts() / "a-folder");
  const fs::path script = Script("{\"frame\": 1, \"do\": \"dump\", \"path\": \"missing/state.json\"}\n"
                                 "{\"frame\": 2, \"do\": \"screenshot\", \"path\": \"a-folder\"}\n"
                                 "{\"frame\": 2, \"do\": \"dump\", \"path\": \"written.json\"}\n"
                                 "{\"frame\": 50, \"do\": \"dump\", \"path\": \"late.json\"}\n");
  std::vector<std::string> errors;
  int id = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  ScriptRun run = RunScript(script, 5);
  Log::Unsubscribe(id);
  ASSERT_TRUE(run.loaded) << run.why;
  const std::string folder = fs::canonical(scripts()).string();
  EXPECT_EQ(run.unwritten, (std::vector<std::string>{
                               "line 1: missing/state.json (there is no folder " + folder + "/missing)",
                               "line 2: a-folder (it exists and is not a file)",
                               "line 4: late.json (its frame never came)",
                           }));
  EXPECT_EQ(errors, (std::vector<std::string>{
                        "automation: line 1: cannot write the state dump missing/state.json: there is no folder " + folder + "/missing",
                        "automation: line 2: cannot write the screenshot a-folder: it exists and is not a file",
                    }));
  EXPECT_TRUE(fs::is_regular_file(scripts() / "written.json"));
}

// Dumps come once the frame is over, scene load included: the frame that loads a scene dumps
// the scene it loaded.
TEST_F(AutomationOutputs, ADumpOnTheFrameOfASceneLoadListsTheNewScene) {
  const fs::path script = Script("{\"frame\": 2, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  ScriptRun run = RunScript(script, 4, "", [](int frame) {
    if (frame != 1) return;
    SceneRegistry::Register("AutomationTestNext", [](Scene& s) { s.CreateObject("next-root"); });
    Engine::Current()->LoadScene("AutomationTestNext");
  });
  ASSERT_TRUE(run.loaded) << run.why;
  auto dump = nlohmann::json::parse(testkit::ReadFile(scripts() / "state.json"));
  EXPECT_EQ(dump["scene"], "AutomationTestNext");
  ASSERT_EQ(dump["objects"].size(), 1u);
  EXPECT_EQ(dump["objects"][0]["name"], "next-root");
}

// The outputs are made by descriptor inside the folder opened when the script loaded, so what
// the folder's names lead to later — a link swapped in for a folder or a file, the folder itself
// moved away — never carries a write outside.
TEST(OutputFolder, ALinkSwappedInAfterTheCheckIsNeverWrittenThrough) {
  testkit::TempDir dir;
  fs::create_directories(dir / "out/sub");
  dir.Write("outside/secret.txt", "keep");
  std::string why;
  std::optional<OutputFolder> out = OutputFolder::Open(dir / "out", &why);
  ASSERT_TRUE(out) << why;

  fs::remove(dir / "out/sub");
  fs::create_directory_symlink(dir / "outside", dir / "out/sub");
  EXPECT_EQ(out->Write("sub/secret.txt", "{}"),
            "the folder " + (dir / "out/sub").string() + " is a symbolic link, which outputs never pass through");
  fs::create_symlink(dir / "outside/secret.txt", dir / "out/state.json");
  EXPECT_EQ(out->Write("state.json", "{}"), "it exists and is not a file");
  EXPECT_EQ(testkit::ReadFile(dir / "outside/secret.txt"), "keep");
  EXPECT_TRUE(fs::is_symlink(dir / "out/state.json")) << "the link is left as it was, not replaced";

  // The folder moved away and a link to elsewhere put in its place: the write lands in the
  // folder that was opened, under its new name.
  fs::rename(dir / "out", dir / "moved");
  fs::create_directory_symlink(dir / "outside", dir / "out");
  EXPECT_EQ(out->Write("./a//b.json", "{}"), "there is no folder " + (dir / "out/a").string());
  EXPECT_EQ(out->Write("dump.json", "{}"), "");
  EXPECT_EQ(testkit::ReadFile(dir / "moved/dump.json"), "{}");
  EXPECT_FALSE(fs::exists(dir / "outside/dump.json"));
}

TEST(OutputFolder, RefusesWhatItMustNotReplace) {
  testkit::TempDir dir;
  fs::create_directories(dir / "a-folder");
  testkit::MakeFifo(dir / "a-fifo");
  std::optional<OutputFolder> out = OutputFolder::Open(dir.path(), nullptr);
  ASSERT_TRUE(out);
  struct Case {
    const char* file;
    std::string why;
  };
  const Case cases[] = {
      {"new.json", ""},
      {"./a-folder//new.json", ""},  // "." and empty steps say nothing
      {"missing/new.json", "there is no folder " + (dir / "missing").string()},
      {"new.json/x", (dir / "new.json").string() + " is not a folder"},
      {"a-folder", "it exists and is not a file"},
      {"a-fifo", "it exists and is not a file"},  // never opened, so never waited on
  };
  for (const Case& c : cases) EXPECT_EQ(out->Write(c.file, "{}"), c.why) << c.file;
  EXPECT_EQ(testkit::ReadFile(dir / "new.json"), "{}");
  EXPECT_EQ(testkit::ReadFile(dir / "a-folder/new.json"), "{}");
  EXPECT_FALSE(OutputFolder::Open(dir / "missing", nullptr));
}

// A disk that fills while an output is written (here a file size limit, which fails write()
// the way a full disk does): the reason is reported and nothing half-written is left.
TEST(OutputFolder, AFailedWriteIsReportedAndLeavesNothingBehind) {
  testkit::TempDir dir;
  dir.Write("state.json", "old");
  std::optional<OutputFolder> out = OutputFolder::Open(dir.path(), nullptr);
  ASSERT_TRUE(out);
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 50;
  void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string why = out->Write("state.json", std::string(100, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(why, std::strerror(EFBIG));
  EXPECT_EQ(testkit::ReadFile(dir / "state.json"), "old");
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"state.json"}) << "no temporary file";
}

}  // namespace
}  // namespace plat
