// Bundles come from files and downloads an attacker may have made. The hostile archives of the
// bundle fuzz target's corpus (made by tests/fuzz/make_hostile_bundles.py) are each refused,
// for their own reason, before anything is unpacked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bundle_test_support.h"
#include "game/assets/asset_bundle.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// Builds the path from the part of the file name after "hostile-", so "symlink" reads
// hostile-symlink.zip. TANGENT_SOURCE_DIR names the checkout; when it is unset the path is
// relative to the working directory.
std::vector<std::uint8_t> Hostile(const std::string& name) {
  const char* checkout = std::getenv("TANGENT_SOURCE_DIR");
  const std::string text = testkit::ReadFile(std::filesystem::path(checkout ? checkout : ".") / "tests/fuzz/corpus/asset_bundle" /
                                             ("hostile-" + name + ".zip"));
  return {text.begin(), text.end()};
}

TEST(HostileBundle, EachIsRefusedForItsOwnReason) {
  testkit::LogRecorder log;
  struct Case {
    const char* file;
    std::string reason;
  };
  // Reasons are compared in full, so the wording matters. A NUL or line break in a name is
  // expected as a backslash escape of two characters, while a backslash in a name is expected as
  // it is.
  const Case cases[] = {
      {"parent-step", "the entry \"../../escape.txt\" has a '..' step"},
      {"parent-step-inside", "the entry \"maps/../../escape.txt\" has a '..' step"},
      {"parent-step-backslash", "the entry \"maps\\..\\..\\escape.txt\" has a '..' step"},
      {"absolute", "the entry \"/etc/passwd\" is absolute"},
      {"backslash-root", "the entry \"\\Windows\\system.ini\" is absolute"},
      {"drive-letter", "the entry \"C:/autoexec.bat\" is absolute"},
      {"drive-letter-relative", "the entry \"c:autoexec.bat\" is absolute"},
      {"symlink", "the entry \"Sound/hit.ogg\" is a symbolic link"},
      {"nul-in-name", "the entry \"ok.txt\\0../../escape.txt\" holds a NUL byte"},
      {"newline-in-name", "the entry \"a\\nb.txt\" holds a line break"},
      {"duplicate-after-normalising", "the entry \"maps/map1.json\" appears twice"},
      {"bad-crc", "the entry \"maps/map1.json\" is damaged (CRC error)"},
      {"size-lie", "the entry \"Sound/hit.ogg\" holds more than the 5 bytes it declares"},
      {"declared-bomb", "it unpacks to more than 64 MiB"},
      {"many-small", "it unpacks to more than 64 MiB"},
  };
  for (const Case& c : cases) {
    const auto bytes = Hostile(c.file);
    // Stops at an empty read, because the loader would then be judging empty input instead of the
    // archive.
    ASSERT_FALSE(bytes.empty()) << c.file << ": run tests/fuzz/make_hostile_bundles.py";
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes, c.file), nullptr) << c.file;
    // LastError belongs to the class, not to a bundle, so it is read before the next case loads.
    EXPECT_EQ(AssetBundle::LastError(), c.reason) << c.file;
  }
  // One error line per case: the 15 refusals must give a count of 15.
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "@AssetBundle can't build"), static_cast<int>(std::size(cases)));
}

TEST(HostileBundle, DotAndEmptyStepsNameTheSameFile) {
  testkit::TempDir dir;
  const auto zip = testkit::MakeZip({{"./maps//map1.json", "{}"}, {"Sound/./hit.ogg", "ogg"}}, dir / "a.zip");
  AssetBundlePtr bundle = AssetBundle::LoadFromMemory(zip);
  ASSERT_NE(bundle, nullptr) << AssetBundle::LastError();
  // Names come back in byte order, where 'S' sorts before 'm', although the archive holds the maps
  // entry first.
  EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"Sound/hit.ogg", "maps/map1.json"}));
}

}  // namespace
}  // namespace tangent
