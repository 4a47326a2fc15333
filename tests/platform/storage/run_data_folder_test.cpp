// The data folder and the preference store as an engine run meets them: --data-dir is the run's
// own, a folder the run cannot use stops it before it starts, and the store opens once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/app/engine.h"
#include "platform/core/probes.h"
#include "platform/setup/standard_modules.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/preferences.h"
#include "storage_fixtures.h"
#include "testkit/sandboxes.h"

namespace plat {
namespace {
namespace fs = std::filesystem;
using testkit::LogRecorder;
using testkit::ScopedEnv;
using testkit::WriteFile;

class RunDataFolderTest : public ::testing::Test {
 protected:
  testkit::NoFolderChosen fresh;

  // A started engine with the standard modules; `why` says what stopped them.
  std::unique_ptr<Engine> Start(EngineConfig config, std::string& why) {
    auto engine = std::make_unique<Engine>(config);
    EXPECT_TRUE(engine->ok()) << engine->error();
    if (!AddStandardModules(*engine, &why)) engine.reset();
    return engine;
  }
  std::unique_ptr<Engine> Start(EngineConfig config) {
    std::string why;
    auto engine = Start(config, why);
    EXPECT_TRUE(engine) << why;
    return engine;
  }
  static EngineConfig WithDataDir(const fs::path& folder) {
    EngineConfig c = EngineConfig::ForTests();
    c.dataDir = folder.string();
    return c;
  }
  testkit::TempDir tmp;
};

TEST_F(RunDataFolderTest, DataFolderThatCannotBeMadeStopsTheRunWithTheFolderAndTheReason) {
  WriteFile(tmp / "a-file", "not a folder");
  const fs::path folder = tmp / "a-file" / "data";
  std::string why;
  EXPECT_FALSE(Start(WithDataDir(folder), why));
  EXPECT_NE(why.find(folder.string()), std::string::npos) << why;
  EXPECT_NE(why.find((tmp / "a-file").string() + " is a file, not a folder"), std::string::npos) << why;
}

TEST_F(RunDataFolderTest, ALaterRunInTheSameProcessDoesNotInheritTheDataFolder) {
  ScopedEnv xdg("XDG_DATA_HOME", (tmp / "xdg").c_str());
  fs::create_directories(tmp / "xdg");
  {
    auto first = Start(WithDataDir(tmp / "first"));
    ASSERT_TRUE(first);
    EXPECT_EQ(DataFolders::Writable(), tmp / "first");
  }
  {
    auto second = Start(EngineConfig::ForTests());
    ASSERT_TRUE(second);
    const fs::path writable = DataFolders::Writable();  // made by SDL, so read before the comparison
    EXPECT_EQ(fs::canonical(writable), fs::canonical(tmp / "xdg" / "Tangent Games" / "Tangent"));
  }
  ASSERT_EQ(DataFolders::SetWritable(tmp / "chosen-before"), "");
  { auto third = Start(WithDataDir(tmp / "third")); }
  EXPECT_EQ(DataFolders::Writable(), tmp / "chosen-before") << "what was chosen before a run comes back after it";
}

// Opening runs the integrity check over the whole file; one run pays for it once, however the
// store is reached (sets, reads, the state dump's probe) and when it closes.
TEST_F(RunDataFolderTest, TheStoreOpensOncePerRunAndNotAtAllWhenUnused) {
  auto opens = [](const LogRecorder& log) {
    int n = 0;
    for (const std::string& line : log.Of(LogLevel::Info))
      if (line.find("prefs.sqlite opened") != std::string::npos) ++n;
    return n;
  };
  EngineConfig config = WithDataDir(tmp / "data");
  config.memoryPreferences = false;
  {
    LogRecorder log;
    {
      auto engine = Start(config);
      ASSERT_TRUE(engine);
      engine->Step();
      EXPECT_TRUE(Prefs().SetInt("curLevel", 2));
      EXPECT_EQ(Prefs().GetInt("curLevel"), 2);
      EXPECT_FALSE(Probes::Read().empty());
      engine->Step();
      EXPECT_TRUE(Prefs().Durable());
    }
    EXPECT_EQ(opens(log), 1);
  }
  LogRecorder log;
  {
    auto engine = Start(config);
    ASSERT_TRUE(engine);
    engine->Step();
  }
  EXPECT_EQ(opens(log), 0);
}

}  // namespace
}  // namespace plat
