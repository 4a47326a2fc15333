/*
 * Checks how DataFolders settles on the packaged folder the game reads from and the writable
 * folder it saves to. A folder set explicitly comes first; otherwise the packaged one is searched
 * for through environment variables and the writable one falls back to the user's data folder.
 * File names inside either folder come back as a ConfinedPath, which holds a path or the reason
 * for refusing it. The choices are static and outlive a call, so the tests share a fixture and the
 * search test calls Reset between its cases.
 */
#include "platform/storage/data_folders.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "storage_fixtures.h"
#include "testkit/sandboxes.h"

namespace plat {
namespace {
namespace fs = std::filesystem;
using testkit::LogRecorder;
using testkit::ScopedEnv;
using testkit::WriteFile;

class DataFoldersTest : public ::testing::Test {
 protected:
  testkit::NoFolderChosen fresh;
  testkit::TempDir tmp;
};

// The test binary has no resources/ beside it, so the search falls through to the variables.
TEST_F(DataFoldersTest, PackagedFolderIsFoundThroughTheEnvironmentInOrder) {
  char* base = SDL_GetBasePath();
  ASSERT_NE(base, nullptr);
  // The path copies the text, so SDL's buffer can be freed before the assertion, which would leave
  // the function on failure and skip the release.
  bool besideBinary = fs::is_directory(fs::path(base) / "resources");
  SDL_free(base);
  ASSERT_FALSE(besideBinary) << "this test expects no resources/ beside the test binary";

  fs::create_directories(tmp / "explicit");
  fs::create_directories(tmp / "source" / "resources");
  struct Case {
    const char* resourcesEnv;
    const char* sourceEnv;
    fs::path expected;
  };
  // The cases below keep bare c_str() pointers, so these strings need names that outlive the loop;
  // temporaries would leave the pointers dangling.
  const std::string explicitDir = (tmp / "explicit").string(), sourceDir = (tmp / "source").string(),
                    missing = (tmp / "missing").string();
  // TANGENT_RESOURCES names the folder itself, while TANGENT_SOURCE_DIR names a parent whose
  // "resources" subfolder is taken.
  const Case cases[] = {
      {explicitDir.c_str(), sourceDir.c_str(), tmp / "explicit"},
      {nullptr, sourceDir.c_str(), tmp / "source" / "resources"},
      {missing.c_str(), sourceDir.c_str(), tmp / "source" / "resources"},  // a named folder that is absent is skipped
      {nullptr, nullptr, fs::path()},
  };
  for (const Case& c : cases) {
    ScopedEnv resources("TANGENT_RESOURCES", c.resourcesEnv);
    ScopedEnv source("TANGENT_SOURCE_DIR", c.sourceEnv);
    // Comes after the variables are in place and before the query, so that the search starts anew
    // for the case at hand.
    DataFolders::Reset();
    LogRecorder log;
    EXPECT_EQ(DataFolders::Packaged(), c.expected) << (c.resourcesEnv ? c.resourcesEnv : "-");
    // A warning is due only when the search ends with nothing, as in the last case; skipping the
    // missing folder in the third is silent.
    EXPECT_EQ(log.Of(LogLevel::Warning).size(), c.expected.empty() ? 1u : 0u);
  }
}

TEST_F(DataFoldersTest, ExplicitPackagedFolderWinsAndConfinesItsFiles) {
  WriteFile(tmp / "res" / "Sound" / "hitCircle.wav", "x");
  // The variable names a folder that exists, so it would be a valid answer if the explicit choice
  // did not come first.
  ScopedEnv resources("TANGENT_RESOURCES", tmp.path().c_str());
  DataFolders::SetPackaged(tmp / "res");
  EXPECT_EQ(DataFolders::Packaged(), tmp / "res");
  ConfinedPath sound = DataFolders::PackagedFile("Sound/hitCircle.wav");
  ASSERT_TRUE(sound) << sound.reason();
  EXPECT_TRUE(fs::exists(*sound));
  // This path leads back to the same existing file, so it is refused for the parent step itself,
  // not for where it ends.
  EXPECT_EQ(DataFolders::PackagedFile("../res/Sound/hitCircle.wav").refusal(), PathRefusal::ParentStep);
}

TEST_F(DataFoldersTest, SetWritableCreatesTheFolder) {
  fs::path folder = tmp / "a" / "b" / "data";
  EXPECT_EQ(DataFolders::SetWritable(folder), "");
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_TRUE(fs::is_empty(folder)) << "the write check leaves nothing behind";
  EXPECT_EQ(DataFolders::Writable(), folder);
  ConfinedPath maps = DataFolders::WritableFile("maps/level-1.json");
  ASSERT_TRUE(maps);
  // Neither maps nor the file exists yet, and the path is granted all the same. The expected value
  // is canonical because the temporary folder may be reached through a link.
  EXPECT_EQ(*maps, fs::canonical(folder) / "maps" / "level-1.json");
}

TEST_F(DataFoldersTest, UncreatableWritableFolderIsReportedAndStillUsed) {
  WriteFile(tmp / "a-file", "not a folder");
  // Two obstacles: a file where a parent folder must be, and a file where the data folder itself
  // must be.
  const fs::path cases[] = {tmp / "a-file" / "data", tmp / "a-file"};
  for (const fs::path& folder : cases) {
    LogRecorder log;
    std::string why = DataFolders::SetWritable(folder);
    EXPECT_NE(why.find("Cannot use the writable data folder " + folder.string() + ": "), std::string::npos) << why;
    EXPECT_NE(why.find("is a file, not a folder"), std::string::npos) << why;
    EXPECT_TRUE(log.Of(LogLevel::Error).empty()) << "the caller reports it";
    EXPECT_EQ(DataFolders::Writable(), folder) << "nothing may be written to some other folder instead";
  }
}

// An existing folder that takes no files and a new one under it fail alike. Permission bits
// bind only a user other than root, so the check runs in a child that is one.
TEST_F(DataFoldersTest, FolderThatCannotBeWrittenIsRefusedWhetherItExistsOrNot) {
  fs::create_directories(tmp / "locked");
  // The other user must be able to pass through the temporary folder to reach "locked", whose 0555
  // lets it enter and list but not create.
  fs::permissions(tmp.path(), fs::perms(0755));
  fs::permissions(tmp / "locked", fs::perms(0555));
  std::string skipped;
  auto reasons = testkit::RunUnprivileged(
      [&] {
        return std::vector<std::string>{DataFolders::SetWritable(tmp / "locked"),
                                        DataFolders::SetWritable(tmp / "locked" / "new")};
      },
      skipped);
  // Restored before the skip and the assertion, both of which leave the function; otherwise the
  // folder would stay locked for the cleanup.
  fs::permissions(tmp / "locked", fs::perms(0755));
  if (!reasons) GTEST_SKIP() << "needs a user that permission bits bind: " << skipped;
  ASSERT_EQ(reasons->size(), 2u);
  EXPECT_EQ((*reasons)[0], "Cannot use the writable data folder " + (tmp / "locked").string() +
                               ": no permission to create files in it");
  EXPECT_EQ((*reasons)[1], "Cannot use the writable data folder " + (tmp / "locked" / "new").string() +
                               ": no permission to create it");
  EXPECT_TRUE(fs::is_empty(tmp / "locked"));
}

TEST_F(DataFoldersTest, DefaultWritableFolderIsTheUsersDataFolderForTheGame) {
  ScopedEnv xdg("XDG_DATA_HOME", tmp.path().c_str());
  fs::path folder = DataFolders::Writable();
  // canonical throws for a path that does not exist, so this also shows that asking for the
  // default folder created it.
  EXPECT_EQ(fs::canonical(folder), fs::canonical(tmp / "Tangent Games" / "Tangent"));
}

}  // namespace
}  // namespace plat
