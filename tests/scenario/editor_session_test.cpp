// A whole editor session from a script (editor_session.jsonl beside this file), headless on the
// virtual clock: map 3 through the panel, a bounce-board chain, a path board, test play, and a
// save into a temporary maps folder after the real level checker's verdict. The saved file
// then loads in a fresh editor as the same level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/editor/edit_mgr.h"
#include "game/gameplay/fight.h"
#include "platform/core/log.h"
#include "platform/storage/data_folders.h"
#include "testkit/scripted_game.h"
#include "testkit/testkit.h"

namespace {

nlohmann::json Probes(const std::filesystem::path& dump) { return nlohmann::json::parse(testkit::ReadFile(dump), nullptr, false)["probes"]; }

plat::EngineConfig EditorConfig(const testkit::TempDir& dir) {
  plat::EngineConfig c = plat::EngineConfig::ForTests();
  c.scene = "EditTest";
  c.mapsDir = (dir / "maps").string();
  c.dataDir = (dir / "data").string();
  return c;
}

TEST(EditorSession, DrawsTestsAndSavesAMapThatReloadsAsTheSameLevel) {
  testkit::TempDir dir;
  std::filesystem::path script;
  {
    testkit::StandardEngine probe(plat::EngineConfig::ForTests());
    script = std::filesystem::canonical(plat::DataFolders::Packaged()).parent_path() / "tests" / "scenario" / "editor_session.jsonl";
  }
  ASSERT_TRUE(std::filesystem::is_regular_file(script)) << script;
  plat::EngineConfig c = EditorConfig(dir);
  c.scriptPath = script.string();
  std::filesystem::create_directories(dir / "out");
  c.outDir = (dir / "out").string();
  c.maxFrames = 700;
  {
    testkit::GameEngine engine(c);
    EXPECT_EQ(engine.Run(), 0);
  }
  const auto map3 = Probes(dir / "out" / "map3.json");
  EXPECT_EQ(map3["editor.map"], 3);
  const auto drawn = Probes(dir / "out" / "drawn.json");
  EXPECT_EQ(drawn["editor.mode"], 2);
  EXPECT_EQ(drawn["editor.undoSteps"], 5) << "four bounce boards and a path board";
  const auto test = Probes(dir / "out" / "test.json");
  EXPECT_EQ(test["fight.isPlaying"], true);
  EXPECT_EQ(test["editor.labels"][0], "测试：ON");
  const auto saved = Probes(dir / "out" / "saved.json");
  EXPECT_EQ(saved["editor.status"], "saved map3");
  EXPECT_NE(saved["editor.checker"].get<std::string>().find("passable, fewest taps"), std::string::npos) << saved["editor.checker"];
  for (const char* shot : {"1_start.png", "3_chain.png", "4_path_stroke.png", "6_saved.png"})
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "out" / shot)) << shot;

  const std::string text = testkit::ReadFile(dir / "maps" / "map3.json");
  tangent::MapData map;
  ASSERT_TRUE(tangent::MapFromJson(text, map, nullptr)) << text;
  int bounce = 0, path = 0;
  for (const auto& r : map.mobjList) {
    bounce += r.typeName == "BounceBoard";
    path += r.typeName == "PathBoard";
  }
  EXPECT_EQ(bounce, 4);
  EXPECT_EQ(path, 1);

  // A fresh editor on the saved folder loads map 3 as it was saved.
  testkit::GameEngine engine(EditorConfig(dir));
  plat::Log::SetEcho(false);
  engine.LoadScene("EditTest");
  for (int i = 0; i < 2; ++i) engine.Step();
  tangent::EditMgr* edit = tangent::EditMgr::Instance();
  ASSERT_NE(edit, nullptr);
  edit->OnChangeInputfild("3");
  for (int i = 0; i < 150; ++i) engine.Step();
  EXPECT_EQ(tangent::MapToJson(edit->CurrentLevelMap()) + "\n", text);
  plat::Log::SetEcho(true);
}

}  // namespace
