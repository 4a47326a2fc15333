// The log recorders: a fresh file per start, every message a line, errors kept on screen.
#include "game/diagnostics/log_recorder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// The writable folder comes before the engine, which reads it as it starts.
class Folder {
 public:
  testkit::WritableFolder dir;
};

// Base classes are built from left to right and destroyed in reverse, so Folder must stay first:
// the folder then exists before the engine and outlives it.
class LogRecorderTest : public Folder, public testkit::EngineTest {
 protected:
  // Opens the file afresh on each call, so it sees what has been written so far. A missing file
  // gives an empty list.
  static std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(LogRecorderTest, StartDeletesThePreviousFileAndEveryMessageBecomesALine) {
  dir.Write("GameLog.txt", "from the last run\n");
  auto& recorder = scene().CreateObject("GameLog").AddComponent<GameLog>();
  Frames(1);
  EXPECT_EQ(recorder.outpath(), dir.path() / "GameLog.txt");
  plat::Log::Info("plain line");
  plat::Log::Warning("中文 warning");
  EXPECT_EQ(recorder.mWriteTxt().size(), 2u) << "written in the frame step, not from the log call";
  Frames(1);
  EXPECT_TRUE(recorder.mWriteTxt().empty());
  const auto lines = Lines(dir / "GameLog.txt");
  // The header and the two messages; the line left from the last run would make it four.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].rfind("=========开始记录===GameLog======", 0), 0u) << lines[0];
  EXPECT_EQ(lines[1], "plain line");
  EXPECT_EQ(lines[2], "中文 warning");
  EXPECT_TRUE(recorder.mLines().empty()) << "only errors stay on screen";
}

TEST_F(LogRecorderTest, SecondStartDeletesTheFirstRunsFile) {
  scene().CreateObject("OutLog").AddComponent<OutLog>();
  Frames(1);
  plat::Log::Info("first run");
  Frames(1);
  // A second component of the same type stands in for a restart, since both write to outLog.txt.
  auto& second = scene().CreateObject("OutLog 2").AddComponent<OutLog>();
  Frames(2);
  const auto lines = Lines(second.outpath());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(second.outpath().filename(), "outLog.txt");
  EXPECT_EQ(lines[0].rfind("=========开始记录=================", 0), 0u) << lines[0];
  for (const auto& line : lines) EXPECT_NE(line, "first run");
}

TEST_F(LogRecorderTest, ScreenKeepsTheNewest21LinesOfErrorsInArrivalOrder) {
  auto& recorder = scene().CreateObject("GameLog").AddComponent<GameLog>();
  Frames(1);
  for (int i = 0; i < 30; ++i) {
    if (i % 2) plat::Log::Exception("fault " + std::to_string(i));
    else plat::Log::Error("fault " + std::to_string(i));
    plat::Log::Warning("not on screen");
  }
  const auto& lines = recorder.mLines();
  // The 30 errors make 60 screen lines, a text and a place each. The newest 21 are the ten pairs
  // for faults 20 to 29 and, in front, the place line of fault 19. Fault 20 is therefore at index
  // 1 and fault 29 at 1 + 2 * 9 = 19.
  ASSERT_EQ(lines.size(), 21u);
  // Each error adds its text and then its place; the oldest went first.
  EXPECT_NE(lines.front().find("log_recorder_test.cpp"), std::string::npos) << lines.front();
  EXPECT_EQ(lines[1], "fault 20");
  EXPECT_EQ(lines[19], "fault 29");
  EXPECT_NE(lines[20].find("log_recorder_test.cpp"), std::string::npos);
  Frames(1);
  // One header plus 30 errors and 30 warnings is 61, so the place of an error takes no line of its
  // own in the file.
  EXPECT_EQ(Lines(recorder.outpath()).size(), 61u) << "the file is not capped";
}

}  // namespace
}  // namespace tangent
