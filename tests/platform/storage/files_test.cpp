/*
 * Exercises the Files helpers that read, write, append to and remove whole files. Writes create
 * the folders they need and go through a ".part" neighbour, so a failed write leaves the old
 * contents in place. Reads take a byte cap and return an empty optional when they give nothing.
 * Absence is silent, while refusals are logged with a reason, so the tests pair results with a
 * LogRecorder and check its errors in the order of the calls.
 */
#include "platform/storage/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "storage_fixtures.h"
#include "testkit/fifo.h"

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
  EXPECT_FALSE(Files::ReadAll(file, 100)) << "absent is an answer, not an error";

  ASSERT_TRUE(Files::WriteAll(file, "a longer first version"));
  // The shorter text makes leftovers visible: writing over the old bytes in place would read back
  // as "shortger first version".
  ASSERT_TRUE(Files::WriteAll(file, "short"));
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_EQ(Text(Files::ReadAll(file, 100)), "short") << "truncated, not overwritten in place";
  EXPECT_FALSE(std::filesystem::exists(dir / "img/cache/pic.png.part"));

  ASSERT_TRUE(Files::WriteAll(file, ""));
  EXPECT_EQ(Text(Files::ReadAll(file, 100)), "") << "an empty file reads as empty bytes";

  EXPECT_TRUE(Files::Remove(file));
  EXPECT_FALSE(Files::Exists(file));
  EXPECT_TRUE(Files::Remove(file)) << "already gone";
  // Covers the whole test, so neither reading an absent file nor removing one that is gone may log
  // an error.
  EXPECT_TRUE(log.Of(LogLevel::Error).empty());
}

TEST(Files, AppendedLinesAccumulateInOrder) {
  testkit::TempDir dir;
  const auto file = dir / "logs/GameLog.txt";
  // AppendLine creates the logs folder and adds the newline itself, as the two line ends in the
  // expected text show.
  ASSERT_TRUE(Files::AppendLine(file, "first"));
  ASSERT_TRUE(Files::AppendLine(file, "\xE4\xB8\xAD\xE6\x96\x87"));  // UTF-8 as it stands
  EXPECT_EQ(ReadFile(file), "first\n\xE4\xB8\xAD\xE6\x96\x87\n");
}

// The write goes to a temporary file first; when that cannot be made, the old contents stay.
TEST(Files, AFailedWriteKeepsTheOldContentsAndSaysWhy) {
  testkit::TempDir dir;
  const auto file = dir / "map1.json";
  ASSERT_TRUE(Files::WriteAll(file, "old"));
  // A folder under the temporary file's name keeps that file from being made, so the write fails
  // before it touches map1.json.
  std::filesystem::create_directories(dir / "map1.json.part");
  // Started after the setup, so the single error counted below belongs to the failed write.
  LogRecorder log;
  EXPECT_FALSE(Files::WriteAll(file, "new"));
  EXPECT_EQ(ReadFile(file), "old");
  ASSERT_EQ(log.Of(LogLevel::Error).size(), 1u);
  EXPECT_NE(log.Of(LogLevel::Error)[0].find("map1.json"), std::string::npos);

  EXPECT_FALSE(Files::WriteAll(dir / "map1.json/inside", "x")) << "a file stands where a folder must be";
}

// Whatever stands where a file is expected, nothing blocks and nothing is read unbounded.
TEST(Files, AFifoADeviceOrAFolderIsRefusedWithoutBlocking) {
  testkit::TempDir dir;
  const auto fifo = dir / "analytics.jsonl";
  testkit::MakeFifo(fifo);
  LogRecorder log;
  // Starts as true, so the false expected below must have come from AppendLine itself.
  bool appended = true;
  EXPECT_TRUE(testkit::ReturnsWithNobodyAtTheOtherEnd(fifo, [&] { appended = Files::AppendLine(fifo, "{}"); }));
  EXPECT_FALSE(appended);
  // Without this the append's message could still be queued when the errors are read, and both the
  // count and the order below would be off.
  Log::DeliverQueued();  // the append was refused on a worker
  EXPECT_FALSE(Files::ReadAll(fifo, 100));
  // This device never reports an end, so a read that waited for one would not finish; it is
  // refused for its kind, before the cap matters.
  EXPECT_FALSE(Files::ReadAll("/dev/zero", 100));
  std::filesystem::create_directories(dir / "folder");
  EXPECT_FALSE(Files::ReadAll(dir / "folder", 100));
  const auto errors = log.Of(LogLevel::Error);
  ASSERT_EQ(errors.size(), 4u);
  // An append does not tell a FIFO from a device in its message, while the reads below name each
  // kind.
  EXPECT_EQ(errors[0], "Files: cannot append to " + fifo.string() + ": it is a FIFO or a device, not a file");
  EXPECT_EQ(errors[1], "Files: cannot read " + fifo.string() + ": it is a FIFO, not a file");
  EXPECT_EQ(errors[2], "Files: cannot read /dev/zero: it is a device, not a file");
  EXPECT_EQ(errors[3], "Files: cannot read " + (dir / "folder").string() + ": it is a folder, not a file");
}

TEST(Files, AWholeFileReadIsCappedBeforeAnyByteIsRead) {
  testkit::TempDir dir;
  ASSERT_TRUE(Files::WriteAll(dir / "five.txt", "12345"));
  EXPECT_EQ(Text(Files::ReadAll(dir / "five.txt", 5)), "12345") << "exactly the cap";
  LogRecorder log;
  // Five bytes against a cap of 4: the read is refused outright instead of returning the first
  // four.
  EXPECT_FALSE(Files::ReadAll(dir / "five.txt", 4));
  // A sparse file of a tebibyte: refused by its size, without taking its memory.
  const auto huge = dir / "huge.bin";
  { std::ofstream(huge).flush(); }
  std::filesystem::resize_file(huge, std::uintmax_t{1} << 40);
  // The length is 2^40 bytes and the cap 2^20, which is the 1048576 in the expected message.
  EXPECT_FALSE(Files::ReadAll(huge, 1 << 20));
  const auto errors = log.Of(LogLevel::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], "Files: cannot read " + (dir / "five.txt").string() + ": it is larger than 4 bytes");
  EXPECT_EQ(errors[1], "Files: cannot read " + huge.string() + ": it is larger than 1048576 bytes");
}

}  // namespace
}  // namespace plat
