// The game's command line: what each option sets, what it refuses, and how a scripted run of the
// real executable ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/engine_config.h"
#include "testkit/game_process.h"
#include "testkit/testkit.h"

namespace {
namespace fs = std::filesystem;
using plat::EngineConfig;
using plat::ParseArgs;

// Each case pairs an argument list with a function that edits a default config into the expected
// one. The whole config is compared, not just the field in question, so an option that also
// changed some other compared setting would fail its case.
TEST(CommandLine, EachOptionSetsItsOwnSettingAndNoOther) {
  struct Case {
    std::vector<std::string> args;
    std::function<void(EngineConfig&)> expect;  // applied to the defaults
  };
  // The empty list pins the defaults. A frame limit of 0 is a legal value, 64 and 16384 are both
  // inside the size range, and "./--headless" shows how to name a folder whose name starts with
  // dashes. The overlay case uses "." because that option accepts only an existing folder.
  const Case cases[] = {
      {{}, [](EngineConfig&) {}},
      {{"--headless"}, [](EngineConfig& c) { c.headless = true; }},
      {{"--fixed-dt"}, [](EngineConfig& c) { c.fixedDt = true; }},
      {{"--max-frames", "600"}, [](EngineConfig& c) { c.maxFrames = 600; }},
      {{"--max-frames", "0"}, [](EngineConfig& c) { c.maxFrames = 0; }},
      {{"--data-dir", "saves"}, [](EngineConfig& c) { c.dataDir = "saves"; }},
      {{"--data-dir", "./--headless"}, [](EngineConfig& c) { c.dataDir = "./--headless"; }},
      {{"--scene", "EditTest"}, [](EngineConfig& c) { c.scene = "EditTest"; }},
      {{"--script", "bug.jsonl"}, [](EngineConfig& c) { c.scriptPath = "bug.jsonl"; }},
      {{"--script", "bug.jsonl", "--out-dir", "out"}, [](EngineConfig& c) {
         // The output folder is tested together with a script because the parser refuses it alone,
         // as the refusal cases below show.
         c.scriptPath = "bug.jsonl";
         c.outDir = "out";
       }},
      {{"--size", "800x600"}, [](EngineConfig& c) { c.width = 800, c.height = 600; }},
      {{"--size", "64x16384"}, [](EngineConfig& c) { c.width = 64, c.height = 16384; }},
      {{"--level", "25"}, [](EngineConfig& c) { c.startLevel = 25; }},
      {{"--resource-overlay", "."}, [](EngineConfig& c) { c.resourceOverlay = "."; }},
      {{"--headless", "--fixed-dt", "--max-frames", "5", "--scene", "GameScen"}, [](EngineConfig& c) {
         c.headless = c.fixedDt = true;
         c.maxFrames = 5;
         c.scene = "GameScen";
       }},
  };
  for (const Case& c : cases) {
    plat::ParsedArgs parsed = ParseArgs(c.args);
    // A fresh config for each case keeps one case's edits out of the next.
    EngineConfig expected;
    c.expect(expected);
    // This has to stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(parsed.config.has_value()) << ::testing::PrintToString(c.args) << ": " << parsed.message;
    EXPECT_TRUE(*parsed.config == expected) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.exitCode, 0);
    EXPECT_EQ(parsed.message, "");
  }
}

// A refused command line yields no config, exit code 2 and a message made of the program name, the
// error and the full usage text. The message is compared whole, so any change of wording in the
// parser has to be repeated in this table.
TEST(CommandLine, RefusalsNameTheOptionAndShowTheUsage) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // The cases run from absent or empty values, through values that look like options, to values
  // out of range. "-1" is reported as a bad number while "-h" is reported as an option. 63, 16385
  // and 1000000 each lie one step outside their limit; 2147483647 still fits a 32-bit int, so the
  // level's range has to refuse it, whereas 99999999999 does not fit one.
  const Case cases[] = {
      {{"--max-frames"}, "--max-frames needs a number of frames"},
      {{"--data-dir"}, "--data-dir needs a folder"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--scene"}, "--scene needs a scene name"},
      {{"--script"}, "--script needs a file"},
      {{"--script", "a.jsonl", "--out-dir"}, "--out-dir needs a folder"},
      {{"--size"}, "--size needs WIDTHxHEIGHT"},
      {{"--data-dir", "--headless"}, "--data-dir needs a folder, not the option \"--headless\""},
      {{"--script", "-h"}, "--script needs a file, not the option \"-h\""},
      {{"--max-frames", "--fixed-dt"}, "--max-frames needs a number of frames, not the option \"--fixed-dt\""},
      {{"--max-frames", "-1"}, "--max-frames needs a whole number >= 0, not \"-1\""},
      {{"--max-frames", "ten"}, "--max-frames needs a whole number >= 0, not \"ten\""},
      {{"--max-frames", "12x"}, "--max-frames needs a whole number >= 0, not \"12x\""},
      {{"--max-frames", "99999999999"}, "--max-frames needs a whole number >= 0, not \"99999999999\""},
      {{"--size", "0x0"}, "--size needs WIDTHxHEIGHT between 64 and 16384, not \"0x0\""},
      {{"--size", "63x600"}, "--size needs WIDTHxHEIGHT between 64 and 16384, not \"63x600\""},
      {{"--size", "800x16385"}, "--size needs WIDTHxHEIGHT between 64 and 16384, not \"800x16385\""},
      {{"--size", "800"}, "--size needs WIDTHxHEIGHT between 64 and 16384, not \"800\""},
      {{"--size", "800x"}, "--size needs WIDTHxHEIGHT between 64 and 16384, not \"800x\""},
      {{"--size", "-800x600"}, "--size needs WIDTHxHEIGHT between 64 and 16384, not \"-800x600\""},
      {{"--size", "800x600x2"}, "--size needs WIDTHxHEIGHT between 64 and 16384, not \"800x600x2\""},
      {{"--level"}, "--level needs a level number"},
      {{"--level", "0"}, "--level needs a whole number from 1 to 999999, not \"0\""},
      {{"--level", "x"}, "--level needs a whole number from 1 to 999999, not \"x\""},
      {{"--level", "1000000"}, "--level needs a whole number from 1 to 999999, not \"1000000\""},
      {{"--level", "2147483647"}, "--level needs a whole number from 1 to 999999, not \"2147483647\""},
      {{"--resource-overlay"}, "--resource-overlay needs a folder"},
      {{"--fullscreen"}, "unknown option \"--fullscreen\""},
      {{"level1.json"}, "unknown option \"level1.json\""},
      {{"--out-dir", "out"}, "--out-dir is where a --script writes: give the --script too"},
  };
  for (const Case& c : cases) {
    plat::ParsedArgs parsed = ParseArgs(c.args);
    EXPECT_FALSE(parsed.config.has_value()) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.exitCode, 2) << ::testing::PrintToString(c.args);
    EXPECT_EQ(parsed.message, std::string("tangent: ") + c.error + "\n" + plat::Usage());
  }
}

// The folder is checked while parsing, so both a path that does not exist and one that is a
// regular file are refused before a game starts.
TEST(CommandLine, AResourceOverlayMustNameAFolder) {
  testkit::TempDir dir;
  dir.Write("file.txt", "not a folder");
  for (std::string bad : {(dir / "missing").string(), (dir / "file.txt").string()}) {
    plat::ParsedArgs parsed = ParseArgs({"--resource-overlay", bad});
    EXPECT_FALSE(parsed.config.has_value()) << bad;
    EXPECT_EQ(parsed.exitCode, 2);
    // Searching backwards from position 0 can match only at the start, so this checks the error
    // line and leaves the usage after it uncompared.
    EXPECT_EQ(parsed.message.rfind("tangent: --resource-overlay needs a folder, and \"" + bad + "\" is not one\n", 0), 0u)
        << parsed.message;
  }
  plat::ParsedArgs parsed = ParseArgs({"--resource-overlay", dir.path().string()});
  ASSERT_TRUE(parsed.config.has_value()) << parsed.message;
  EXPECT_EQ(parsed.config->resourceOverlay, dir.path().string());
}

// Help stands between a valid option and an unknown one: it discards the config begun before it
// and keeps the unknown option from being reported, so the exit code is 0 rather than 2.
TEST(CommandLine, HelpPrintsTheUsageAndRunsNothing) {
  for (const char* help : {"--help", "-h"}) {
    plat::ParsedArgs parsed = ParseArgs({"--headless", help, "--no-such-option"});
    EXPECT_FALSE(parsed.config.has_value()) << help;
    EXPECT_EQ(parsed.exitCode, 0) << help;
    EXPECT_EQ(parsed.message, plat::Usage()) << help;
  }
  EXPECT_NE(plat::Usage().find("--out-dir DIR"), std::string::npos);
}

using Exit = testkit::GameExit;

// Blocks until the game process ends; the result carries its exit code and the lines it wrote to
// stderr.
Exit RunGame(const std::vector<std::string>& args, const fs::path& stderrFile) {
  return testkit::GameProcess(args, stderrFile).Wait();
}

TEST(CommandLine, AScriptedRunEndsNonZeroWhenAnOutputIsNotWrittenAndSaysWhichLast) {
  testkit::TempDir dir;
  dir.Write("good.jsonl", "{\"frame\": 2, \"do\": \"dump\", \"path\": \"state.json\"}\n");
  // The folder "missing" is never created, so the first dump fails, and the second, a frame later,
  // shows whether the script carried on.
  dir.Write("bad.jsonl", "{\"frame\": 2, \"do\": \"dump\", \"path\": \"missing/state.json\"}\n"
                         "{\"frame\": 3, \"do\": \"dump\", \"path\": \"fine.json\"}\n");
  // With no output folder given, the dumps land beside the script in the temporary folder. Neither
  // script quits, so the limit of 5 frames ends the run, after the dumps at frames 2 and 3.
  auto run = [&](const char* script) {
    return RunGame({"--headless", "--fixed-dt", "--max-frames", "5", "--data-dir", (dir / "data").string(), "--script",
                    (dir / script).string()},
                   dir / "stderr.txt");
  };
  Exit good = run("good.jsonl");
  EXPECT_EQ(good.code, 0);
  EXPECT_TRUE(fs::is_regular_file(dir / "state.json"));

  Exit bad = run("bad.jsonl");
  // A failed output gives 1, distinct from the 2 of a refused command line.
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(fs::is_regular_file(dir / "fine.json")) << "the run goes on after a failed write";
  ASSERT_FALSE(bad.stderrLines.empty());
  // The temporary folder's path may contain symbolic links, so it is resolved to match the path in
  // the message. Only the existing parent is resolved, because canonical fails on a path that does
  // not exist.
  EXPECT_EQ(bad.stderrLines.back(), "tangent: 1 of the script's outputs not written: line 1: missing/state.json (there is no folder " +
                                        (fs::canonical(dir.path()) / "missing").string() + ")");
}

}  // namespace
