/*
 * Checks SafeJoin, which joins a relative path to a folder and gives back either the resolved path
 * or a reason for refusing it. The fixture builds a real folder tree with links that stay inside,
 * leave, dangle or loop, since the answer depends on where the links on disk point. Two tables
 * then drive the accepted and the refused paths, and a last test varies the folder argument
 * itself.
 */
#include "platform/storage/safe_path.h"

#include <gtest/gtest.h>

#include <string>

#include "storage_fixtures.h"

namespace plat {
namespace {
namespace fs = std::filesystem;
using testkit::WriteFile;

// <tmp>/data is the folder; <tmp>/data2 and <tmp>/outside lie beside it.
class SafeJoinTest : public ::testing::Test {
 protected:
  // The files are written first because the links go into data and data/sub, which no other step
  // here creates. Making a link does not require its target to exist, so the dangling link and the
  // first half of the loop can be created.
  void SetUp() override {
    WriteFile(data() / "sub" / "a.txt", "a");
    WriteFile(tmp / "outside" / "secret.txt", "s");
    WriteFile(tmp / "data2" / "f.txt", "f");
    fs::create_directory_symlink(data() / "sub", data() / "link_inside");
    fs::create_directory_symlink(tmp / "outside", data() / "link_out");
    fs::create_symlink(tmp / "outside" / "secret.txt", data() / "sub" / "file_out");
    fs::create_symlink(tmp / "data2" / "f.txt", data() / "sibling_prefix");  // "/data" is a prefix of "/data2"
    fs::create_symlink(tmp / "outside" / "not-yet", data() / "dangling_out");
    fs::create_symlink("../sub/a.txt", data() / "sub" / "relative_in");  // a link may use ".." itself
    fs::create_symlink(data() / "loop_b", data() / "loop_a");
    fs::create_symlink(data() / "loop_a", data() / "loop_b");
  }
  fs::path data() const { return tmp / "data"; }
  testkit::TempDir tmp;
};

struct Accepted {
  std::string relative;
  std::string resolvesTo;  // relative to the canonical folder
};

TEST_F(SafeJoinTest, AcceptsPathsThatStayInside) {
  const Accepted cases[] = {
      {"a.txt", "a.txt"},
      {"sub/a.txt", "sub/a.txt"},
      {"./sub//a.txt", "sub/a.txt"},
      {"new/deeper/file.bin", "new/deeper/file.bin"},  // nothing of it exists yet
      {"..hidden", "..hidden"},
      {"a..b/...", "a..b/..."},
      {"link_inside/a.txt", "sub/a.txt"},
      {"sub/relative_in", "sub/a.txt"},
      {"Sound/hitCircle", "Sound/hitCircle"},
      {"日本語/ファイル.txt", "日本語/ファイル.txt"},
  };
  // Results are compared in canonical form, so a temporary folder that itself lies behind a link
  // does not fail the cases.
  fs::path base = fs::canonical(data());
  for (const Accepted& c : cases) {
    ConfinedPath joined = SafeJoin(data(), c.relative);
    ASSERT_TRUE(joined) << c.relative << ": " << joined.reason();
    EXPECT_EQ(joined.path(), base / c.resolvesTo) << c.relative;
  }
}

struct Refused {
  std::string relative;
  PathRefusal why;
};

TEST_F(SafeJoinTest, RefusesPathsThatLeaveOrCannotBeJudged) {
  // The NUL case passes its length, 12, because a plain literal would end at the NUL and leave
  // just "a".
  const Refused cases[] = {
      {"", PathRefusal::Empty},
      {std::string("a\0/../../etc", 12), PathRefusal::EmbeddedNul},
      {"/etc/passwd", PathRefusal::Absolute},
      {"\\windows\\system.ini", PathRefusal::Absolute},
      {"C:\\boot.ini", PathRefusal::Absolute},
      {"..", PathRefusal::ParentStep},
      {"../outside/secret.txt", PathRefusal::ParentStep},
      {"sub/../../outside", PathRefusal::ParentStep},
      {"sub/../a.txt", PathRefusal::ParentStep},  // stays inside, but no path needs ".."
      {"sub\\..\\..\\x", PathRefusal::ParentStep},
      {"sub/..", PathRefusal::ParentStep},
      {"link_out", PathRefusal::EscapesFolder},
      {"link_out/secret.txt", PathRefusal::EscapesFolder},
      {"link_out/new-file", PathRefusal::EscapesFolder},
      {"sub/file_out", PathRefusal::EscapesFolder},
      {"link_inside/file_out", PathRefusal::EscapesFolder},
      {"sibling_prefix", PathRefusal::EscapesFolder},
      {"dangling_out", PathRefusal::DanglingLink},
      {"loop_a/x", PathRefusal::Unresolvable},
  };
  for (const Refused& c : cases) {
    ConfinedPath joined = SafeJoin(data(), c.relative);
    EXPECT_FALSE(joined) << c.relative << " was accepted as " << joined.path();
    // Names rather than enum values are compared, so a failure prints the reason in words.
    EXPECT_EQ(PathRefusalName(joined.refusal()), std::string(PathRefusalName(c.why))) << c.relative;
    EXPECT_TRUE(joined.path().empty());
  }
}

TEST_F(SafeJoinTest, FolderMayBeALinkMissingOrWrittenWithTrailingSlash) {
  fs::create_directory_symlink(data(), tmp / "data_link");
  // The folder's own link is resolved first, so the result lies under data rather than under
  // data_link.
  ConfinedPath viaLink = SafeJoin(tmp / "data_link", "sub/a.txt");
  ASSERT_TRUE(viaLink) << viaLink.reason();
  EXPECT_EQ(viaLink.path(), fs::canonical(data() / "sub" / "a.txt"));

  // The folder does not exist, so the expected path can canonicalise just its parent; the trailing
  // slash must not show in the result.
  ConfinedPath missing = SafeJoin(tmp.path().string() + "/not-created/", "prefs.sqlite");
  ASSERT_TRUE(missing) << missing.reason();
  EXPECT_EQ(missing.path(), fs::canonical(tmp.path()) / "not-created" / "prefs.sqlite");

  EXPECT_EQ(SafeJoin("", "a.txt").refusal(), PathRefusal::NoFolder);
}

}  // namespace
}  // namespace plat
