// The data-folder operations, textures and asset bundles: confinement of every outside path,
// whole-file writes, the packaged-then-writable order, and bundles from files and bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <chrono>
#include <functional>

#include "game/assets/async_ab_loader.h"
#include "game/assets/bundle_test_support.h"
#include "game/assets/cluster_fixture.h"
#include "game/assets/loader_cluster.h"
#include "game/assets/loopback_server.h"
#include "game/assets/tessel_asset_util.h"
#include "testkit/sandboxes.h"
#include "platform/net/http.h"
#include "platform/render/texture.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// The data folders come before the engine, which reads them as it starts.
class Folders {
 public:
  testkit::PackagedFolder packaged;
  testkit::WritableFolder writable;
  testkit::TempDir outside;
};

class DataFilesTest : public Folders, public testkit::ClusterEngineTest {
 protected:
  // Reads straight from the disk, so the checks do not depend on the functions under test. A file
  // that cannot be opened reads as an empty string.
  static std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static Bytes MakeBytes(const std::string& text) { return std::make_shared<const std::vector<std::uint8_t>>(text.begin(), text.end()); }
  testkit::LogRecorder log;
};

TEST_F(DataFilesTest, EveryEntryPointRefusesPathsThatLeaveTheirFolder) {
  outside.Write("secret.txt", "outside");
  // Temporary folders are expected to be siblings: from a data folder /t/w, with the outside one
  // at /t/o, this path is ../o/secret.txt and would reach a real file if it were followed.
  const std::string escape = "../" + outside.path().filename().string() + "/secret.txt";
  // The ways out of a folder: a climb to a sibling, an absolute path, a climb hidden behind a
  // first step (a/../../x goes down one and up two, ending one above the start), an empty path,
  // and the same climb written with backslashes.
  const std::vector<std::string> bad{escape, (outside.path() / "secret.txt").string(), "a/../../x", "", "pics\\..\\..\\x"};
  int nulls = 0;
  for (const std::string& path : bad) {
    SCOPED_TRACE(path);
    // Cleared for each path, so the count of refusals below belongs to this path alone.
    log.Clear();
    EXPECT_FALSE(TesselAssetUtil::Save2Local(path, MakeBytes("overwritten")));
    EXPECT_EQ(TesselAssetUtil::ReadRawBytesFromLocal(path), nullptr);
    EXPECT_FALSE(TesselAssetUtil::HasCachedImage(path));
    TesselAssetUtil::FetchRawBytesInStreamAsync(path, [&](const std::string&, const Bytes& b) { nulls += b ? 0 : 1; });
    TesselAssetUtil::FetchTexFromLocal(path, [&](const plat::TexturePtr& t) { nulls += t ? 0 : 1; });
    TesselAssetUtil::FetchABFromLocal(path, [&](const AssetBundlePtr& b) { nulls += b ? 0 : 1; }, true);
    // Refused before any request is made.
    TesselAssetUtil::DownloadFile("http://127.0.0.1:9/x", [&](const std::string&, const Bytes& b) { nulls += b ? 0 : 1; }, path.empty() ? "/abs" : path);
    // Seven entry points were called, and each must log at least one refusal; one that tries two
    // folders may log more.
    EXPECT_GE(log.Count(plat::LogLevel::Error, "refused the path"), 7);
  }
  // Four of the seven calls report through a callback, so five paths give 4 * 5 = 20 nulls. No
  // frame has run by now, so the callbacks came from inside the calls.
  EXPECT_EQ(nulls, 4 * static_cast<int>(bad.size()));
  EXPECT_EQ(LoaderCluster::inst().runningCount(), 0u);
  // The save was given this very file as a target, so its old contents prove that nothing was
  // written through the escape.
  EXPECT_EQ(Read(outside / "secret.txt"), "outside");
}

TEST_F(DataFilesTest, SaveReplacesTheWholeFileAndCreatesItsFolders) {
  // The longer text goes first on purpose: writing "short" over its start without truncating would
  // leave "shortger first version".
  ASSERT_TRUE(TesselAssetUtil::Save2Local("cache/pics/1.bin", MakeBytes("a longer first version")));
  ASSERT_TRUE(TesselAssetUtil::Save2Local("cache/pics/1.bin", MakeBytes("short")));
  EXPECT_EQ(Read(writable / "cache/pics/1.bin"), "short") << "truncated, not overwritten in place";
  Bytes back = TesselAssetUtil::ReadRawBytesFromLocal("cache/pics/1.bin");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(std::string(back->begin(), back->end()), "short");
  // A file that does not exist gives null, which differs from an empty file's empty bytes.
  EXPECT_EQ(TesselAssetUtil::ReadRawBytesFromLocal("cache/pics/none.bin"), nullptr);
  EXPECT_TRUE(TesselAssetUtil::HasCachedImage("cache/pics/1.bin"));
  // A full path is the caller's own and is used as it stands.
  ASSERT_TRUE(TesselAssetUtil::Save2Local("", MakeBytes("full"), outside / "by-code.bin"));
  // The empty relative path, refused when it stands alone, does not matter here because the third
  // argument names the file.
  EXPECT_EQ(Read(outside / "by-code.bin"), "full");
}

TEST_F(DataFilesTest, DownloadIsSavedOnlyWhenComplete) {
  testkit::LoopbackServer server;
  std::string got;
  // The string is never empty after the callback, even for null bytes, so a failed download ends
  // the wait at once and shows up in the comparison as <null>.
  TesselAssetUtil::DownloadFile(server.Url("/file/pic.png"), [&](const std::string& url, const Bytes& b) {
    got = url + " " + (b ? std::string(b->begin(), b->end()) : "<null>");
  }, "downloads/pic.png");
  ASSERT_TRUE(Until([&] { return !got.empty(); }));
  EXPECT_EQ(got, server.Url("/file/pic.png") + " body-pic.png");
  EXPECT_EQ(Read(writable / "downloads/pic.png"), "body-pic.png");

  bool failed = false;
  // The flag is set by null bytes alone, so the wait below ends early only if the failure is
  // reported.
  TesselAssetUtil::DownloadFile(server.Url("/missing"), [&](const std::string&, const Bytes& b) { failed = b == nullptr; }, "downloads/missing.png");
  ASSERT_TRUE(Until([&] { return failed; }));
  EXPECT_FALSE(std::filesystem::exists(writable / "downloads/missing.png"));
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "Fail 2 load"), 1);
  // Looks through the whole folder for the name, so a partial file left under a longer name or in
  // another folder is found too.
  for (const auto& e : std::filesystem::recursive_directory_iterator(writable.path()))
    EXPECT_EQ(e.path().filename().string().find("missing"), std::string::npos) << "no half file: " << e.path();
}

TEST_F(DataFilesTest, PictureOnlyInTheWritableFolderIsFoundAfterThePackagedReadFails) {
  // The two copies differ in size, 4 by 3 here and 8 by 8 later, so the width tells which one was
  // read.
  testkit::WritePng(writable / "pics/only-here.png", 4, 3, 0xff0000ff);
  plat::TexturePtr texture;
  bool called = false;
  TesselAssetUtil::FetchTexFromLocal("pics/only-here.png", [&](const plat::TexturePtr& t) {
    texture = t;
    called = true;
  });
  // No frame is run before this check, so the fetch has to call back before it returns.
  ASSERT_TRUE(called);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 4);
  EXPECT_EQ(texture->height(), 3);
  // The packaged copy wins when both exist.
  testkit::WritePng(packaged / "pics/only-here.png", 8, 8, 0x00ff00ff);
  // The same path is fetched again and must give the new size, so the picture found earlier may
  // not be handed back in its place.
  TesselAssetUtil::FetchTexFromLocal("pics/only-here.png", [&](const plat::TexturePtr& t) { texture = t; });
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 8);
  // Bytes that do not decode give null and no texture.
  EXPECT_EQ(TesselAssetUtil::GenTex(MakeBytes("not an image")), nullptr);
}

TEST_F(DataFilesTest, BundleReadFromFileAndFromBytes) {
  // The scratch archive goes to the outside folder, so the data folders hold no bundle until the
  // test puts one there.
  const auto zip = testkit::MakeZip({{"Sound/hit.ogg", "ogg bytes"}, {"maps/map1.json", "{}"}, {"empty.txt", ""}}, outside / "scratch.zip");
  ASSERT_FALSE(zip.empty());
  AssetBundlePtr fromBytes = AssetBundle::LoadFromMemory(zip);
  ASSERT_NE(fromBytes, nullptr) << AssetBundle::LastError();
  // The names come back in byte order and not in the order they were added: the capital S sorts
  // before the small e and m. The entry without contents is listed too.
  EXPECT_EQ(fromBytes->GetAllAssetNames(), (std::vector<std::string>{"Sound/hit.ogg", "empty.txt", "maps/map1.json"}));
  auto hit = fromBytes->LoadAsset("Sound/hit.ogg");
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(std::string(hit->begin(), hit->end()), "ogg bytes");
  EXPECT_FALSE(fromBytes->LoadAsset("Sound/none.ogg").has_value());

  testkit::WriteFile(writable / "bundles/level.zip", std::string(zip.begin(), zip.end()));
  AssetBundlePtr fromFile;
  // The last argument asks for a synchronous load, so the bundle is there as soon as the call
  // returns.
  TesselAssetUtil::FetchABFromLocal("bundles/level.zip", [&](const AssetBundlePtr& b) { fromFile = b; }, true);
  ASSERT_NE(fromFile, nullptr) << "not packaged, so read from the writable folder";
  EXPECT_TRUE(fromFile->Contains("maps/map1.json"));
}

TEST_F(DataFilesTest, BundleThatCannotBeBuiltIsNullWithAReason) {
  // One bad entry is enough to refuse the whole archive. The backslash case expects the reason for
  // a '..' step, so a backslash must count as a separator inside a bundle as well.
  struct Case {
    std::vector<std::pair<std::string, std::string>> entries;  // empty: not a zip at all
    const char* reason;
  } cases[] = {
      {{}, "not a zip archive"},
      {{{"../escape.txt", "x"}}, "'..' step"},
      {{{"/etc/passwd", "x"}}, "absolute"},
      {{{"a\\..\\..\\b", "x"}}, "'..' step"},
  };
  for (const Case& c : cases) {
    // The bytes for the first case begin like a zip entry, so looking at the signature alone would
    // not be enough to turn them down.
    const auto bytes = c.entries.empty() ? std::vector<std::uint8_t>{'P', 'K', 3, 4, 'n', 'o'} : testkit::MakeZip(c.entries, outside / "bad.zip");
    log.Clear();
    EXPECT_EQ(AssetBundle::LoadFromMemory(bytes), nullptr) << c.reason;
    // The reason is read right after the failed build and has to name this case's own cause.
    EXPECT_NE(AssetBundle::LastError().find(c.reason), std::string::npos) << AssetBundle::LastError();
    EXPECT_EQ(log.Count(plat::LogLevel::Error, "@AssetBundle can't build"), 1);
  }
  // No bytes at all is a failed build too and gives null.
  EXPECT_EQ(AssetBundle::LoadFromMemory({}), nullptr);
}

TEST_F(DataFilesTest, AsyncLoadOfOnePathTwiceReadsOnceAndGivesBothTheSameBundle) {
  // The synchronous round comes first; the other one removes the packaged file while its load is
  // running. Each round writes the file again before loading.
  for (bool foceSync : {false, true}) {
    SCOPED_TRACE(foceSync ? "sync" : "async");
    const std::vector<std::uint8_t> ui = testkit::MakeZip({{"UI/Home.xml", "<x/>"}}, outside / "ui.zip");
    testkit::WriteFile(packaged / "bundles/ui.zip", std::string(ui.begin(), ui.end()));
    std::vector<AssetBundlePtr> got;
    // Holds a reference to this round's list, so the round must wait for its callbacks before it
    // ends.
    auto onLoaded = [&got](const std::string& path, const AssetBundlePtr& b) {
      EXPECT_EQ(path, "bundles/ui.zip");
      got.push_back(b);
    };
    AsyncABLoader::Load("bundles/ui.zip", onLoaded, foceSync);
    if (!foceSync) {
      EXPECT_TRUE(got.empty()) << "built on a worker, delivered on a later frame";
      // Joins the load already running for this path instead of starting another, but keeps its
      // own callback.
      AsyncABLoader::Load("bundles/ui.zip", onLoaded, foceSync);
      // The file is read once, at the first Load: replacing it now cannot reach this load.
      std::filesystem::remove(packaged / "bundles/ui.zip");
    }
    // One Load was made in the synchronous round and two in the other, and each must call back
    // once.
    ASSERT_TRUE(Until([&] { return got.size() == (foceSync ? 1u : 2u); }));
    EXPECT_NE(got[0], nullptr);
    if (!foceSync) {
      // Compares the pointers: both callers share one bundle, not two equal ones.
      EXPECT_EQ(got[0], got[1]);
    }
    // A finished load must leave the running list, or later calls for the path would join a load
    // that is over.
    EXPECT_EQ(AsyncABLoader::RunningCount(), 0u);
  }
  // A path with no file gives null.
  AssetBundlePtr missing = std::make_shared<AssetBundle>();
  bool called = false;
  AsyncABLoader::Load("bundles/none.zip", [&](const std::string&, const AssetBundlePtr& b) {
    missing = b;
    called = true;
  });
  ASSERT_TRUE(Until([&] { return called; }));
  // The variable started as an empty bundle, so null here can only have come from the callback.
  EXPECT_EQ(missing, nullptr);
}

}  // namespace
}  // namespace tangent
