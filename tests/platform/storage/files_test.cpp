#include "platform/storage/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "storage_fixtures.h"

namespace plat {
namespace {

using testkit::LogRecorder;
using testkit::ReadFile;

std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
}

TEST(Files, WritesCreateFoldersReplaceContentsAndReadBack) {
  testkit::TempDir dir;
  LogRecorder log;
  const auto file = dir / "img/cache/pic.png";
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_FALSE(Files::ReadAll(file)) << "absent is an answer, not an error";

  ASSERT_TRUE(Files::WriteAll(file, "a longer first version"));
  ASSERT_TRUE(Files::WriteAll(file, "short"));
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_EQ(Text(Files::ReadAll(file)), "short") << "truncated, not overwritten in place";
  EXPECT_FALSE(std::filesystem::exists(dir / "img/cache/pic.png.part"));

  ASSERT_TRUE(Files::WriteAll(file, ""));
  EXPECT_EQ(Text(Files::ReadAll(file)), "") << "an empty file reads as empty bytes";

  EXPECT_TRUE(Files::Remove(file));
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_TRUE(Files::Remove(file)) << "already gone";
  EXPECT_TRUE(log.Of(LogLevel::Error).empty());
}

TEST(Files, AppendedLinesAccumulateInOrder) {
  testkit::TempDir dir;
  const auto file = dir / "logs/GameLog.txt";
  ASSERT_TRUE(Files::AppendLine(file, "first"));
  ASSERT_TRUE(Files::AppendLine(file, "\xE4\xB8\xAD\xE6\x96\x87"));  // UTF-8 as it stands
  EXPECT_EQ(ReadFile(file), "first\n\xE4\xB8\xAD\xE6\x96\x87\n");
}

// The write goes to a temporary file first; when that cannot be made, the old contents stay.
TEST(Files, AFailedWriteKeepsTheOldContentsAndSaysWhy) {
  testkit::TempDir dir;
  const auto file = dir / "map1.json";
  ASSERT_TRUE(Files::WriteAll(file, "old"));
  std::filesystem::create_directories(dir / "map1.json.part");
  LogRecorder log;
  EXPECT_FALSE(Files::WriteAll(file, "new"));
  EXPECT_EQ(ReadFile(file), "old");
  ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Of(LogLevel::Error)[0].find("map1.json"), std::string::npos);

  EXPECT_FALSE(Files::WriteAll(dir / "map1.json/inside", "x")) << "a file stands where a folder must be";
}

}  // namespace
}  // namespace plat
