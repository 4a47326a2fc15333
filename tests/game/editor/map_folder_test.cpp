// The editor's maps folder: names confined to it, reads that tell a missing, empty or broken
// file apart, and saves that are whole or not at all.
#include "game/editor/map_folder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/app/engine_config.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// The plain file names in a folder, sorted because directory_iterator promises no order. Names
// that begin with a dot are listed too, which is how the tests below notice temporary files left
// behind.
std::vector<std::string> Entries(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MapFolder, NamesThatWouldLeaveTheFolderAreRefused) {
  testkit::TempDir dir;
  // The maps folder isn't created here, so the empty listing below proves two things: no refused
  // save made the folder, and "../map1" didn't land beside it.
  const MapFolder maps(dir / "maps");
  for (const std::string name : {"../map1", "map/1", "", "map1.json", "/etc/passwd", "..", "map 1"}) {
    std::string why;
    EXPECT_FALSE(maps.PathOf(name, &why)) << name;
    EXPECT_NE(why.find("not a map name"), std::string::npos) << name;
    EXPECT_FALSE(maps.WriteAtomically(name, "{}\n", &why)) << name;
  }
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{}) << "nothing was written anywhere";
  // A good name gets ".json" added to it, and the reason may be null when the caller doesn't want
  // it.
  EXPECT_EQ(maps.PathOf("map12", nullptr), dir / "maps" / "map12.json");
}

TEST(MapFolder, ReadTellsMissingEmptyBrokenAndGoodFilesApart) {
  testkit::TempDir dir;
  // White space alone counts as empty, not as broken JSON. The wrongtype file below is the
  // opposite case: it parses, but a mapId that is a string makes it broken.
  dir.Write("empty.json", "  \n");
  dir.Write("broken.json", "{\"mapId\":");
  dir.Write("wrongtype.json", "{\"mapId\":\"three\"}");
  dir.Write("good.json", "{\"mapId\":3,\"endx\":4.5,\"mobjList\":[{\"typeName\":\"Ball\"}]}");
  const MapFolder maps(dir.path());
  struct Case {
    const char* name;
    MapFileState state;
  } cases[] = {{"absent", MapFileState::Missing},
               {"empty", MapFileState::Empty},
               {"broken", MapFileState::Broken},
               {"wrongtype", MapFileState::Broken},
               {"good", MapFileState::Ok}};
  for (const Case& c : cases) {
    MapData map;
    // A mark that none of the files contain, so a read that fills in part of the map before
    // failing would show.
    map.mapId = -7;
    std::string why;
    EXPECT_EQ(maps.Read(c.name, map, &why), c.state) << c.name;
    if (c.state == MapFileState::Ok) {
      EXPECT_EQ(map.mapId, 3);
      EXPECT_EQ(map.mobjList.size(), 1u);
    } else {
      EXPECT_EQ(map.mapId, -7) << c.name << ": a failed read leaves the map alone";
      EXPECT_FALSE(why.empty()) << c.name;
    }
  }
}

TEST(MapFolder, ASaveReplacesTheFileWhole) {
  testkit::TempDir dir;
  const MapFolder maps(dir / "new" / "maps");  // made on the first save
  std::string why;
  ASSERT_TRUE(maps.WriteAtomically("map3", "old\n", &why)) << why;
  ASSERT_TRUE(maps.WriteAtomically("map3", "new\n", &why)) << why;
  EXPECT_EQ(testkit::ReadFile(dir / "new" / "maps" / "map3.json"), "new\n");
  // The listing has to hold map3.json alone, so neither save may leave its temporary file.
  EXPECT_EQ(Entries(dir / "new" / "maps"), std::vector<std::string>{"map3.json"});
}

TEST(MapFolder, AWriteThatFailsPartWayLeavesTheOldMapAndNoTemporaryFile) {
  testkit::TempDir dir;
  const MapFolder maps(dir.path());
  std::string why;
  ASSERT_TRUE(maps.WriteAtomically("map3", "the old map\n", &why));
  // Far larger than the 4096 bytes the first write accepts, so the save can't finish in one call
  // and has to meet the full disk.
  const std::string big(100000, 'x');
  int calls = 0;
  // A disk that takes the first 4 KiB and then is full.
  auto fullDisk = [&calls](int fd, const void* data, std::size_t size) -> ssize_t {
    if (calls++ == 0) return ::write(fd, data, std::min<std::size_t>(size, 4096));
    errno = ENOSPC;
    return -1;
  };
  EXPECT_FALSE(maps.WriteAtomically("map3", big, &why, fullDisk));
  // A second call shows that the short first write was carried on with and not taken for the whole
  // file.
  EXPECT_GE(calls, 2);
  EXPECT_NE(why.find("No space left"), std::string::npos) << why;
  EXPECT_EQ(testkit::ReadFile(dir / "map3.json"), "the old map\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"map3.json"});
}

// A save killed before its rename leaves ".mapN.json.<pid>.<n>.tmp" behind: the next save
// removes those of processes that have ended, and nothing else.
TEST(MapFolder, ASaveRemovesTheTemporaryFilesOfEndedSaves) {
  // Makes a process id that is known to have ended. The child leaves through _exit so that it
  // doesn't run the test program's exit handlers, and waitpid reaps it, since an unreaped child
  // would still hold its id.
  pid_t ended = fork();
  ASSERT_GE(ended, 0);
  if (ended == 0) _exit(0);
  ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
  // The parent's id serves as a process that is running but isn't this one.
  const std::string gone = std::to_string(ended), running = std::to_string(getppid()), mine = std::to_string(getpid());
  testkit::TempDir dir;
  // The save below is of map1, yet leftovers of map3 and map17 must go: what counts is that the
  // process in the name has ended, not which map is being saved.
  const std::vector<std::string> stale = {".map3.json." + gone + ".0.tmp", ".map17.json." + gone + ".12.tmp"};
  const std::vector<std::string> kept = {".map3.json." + running + ".0.tmp",  // another editor saving now
                                         ".map4.json." + mine + ".7.tmp",     // this process's own
                                         ".notes.tmp", ".map3.json.x.0.tmp", "map2.json"};
  for (const std::string& name : stale) dir.Write("maps/" + name, "{\"mapId\":");
  for (const std::string& name : kept) dir.Write("maps/" + name, "{}");
  std::string why;
  ASSERT_TRUE(MapFolder(dir / "maps").WriteAtomically("map1", "{}\n", &why)) << why;
  std::vector<std::string> expected = kept;
  expected.push_back("map1.json");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Entries(dir / "maps"), expected);
}

TEST(MapFolder, TheMapsFolderComesFromTheCommandLine) {
  auto parsed = plat::ParseArgs({"--scene", "EditTest", "--maps-dir", "/tmp/some maps"});
  ASSERT_TRUE(parsed.config);
  EXPECT_EQ(parsed.config->mapsDir, "/tmp/some maps");
  // The option needs a value: parsing fails when it comes last, and also when another option
  // follows, which isn't taken as the folder's name.
  EXPECT_FALSE(plat::ParseArgs({"--maps-dir"}).config);
  EXPECT_FALSE(plat::ParseArgs({"--maps-dir", "--headless"}).config);
}

}  // namespace
}  // namespace tangent
