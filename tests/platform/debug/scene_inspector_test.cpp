#include "platform/debug/scene_inspector.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

#include "platform/app/engine.h"
#include "platform/physics/rigidbody.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

struct Board : Component {
  float length = 1;
};
struct RailBoard : Board {};

class SceneInspectorTest : public testkit::EngineTest {
 protected:
  // The rows of the hierarchy window at its first place: the title bar, then one row per root.
  static Vec2 Row(int i) { return {60, 10 + 19 + 8 + 6.5f + 17 * i}; }
  std::vector<std::string>* edited = &edits_;

 private:
  std::vector<std::string> edits_;
};

TEST_F(SceneInspectorTest, EditorsRunForTheSelectedObjectsMatchingComponentsWhileShown) {
  auto& inspector = SceneInspector::Get();
  inspector.AddEditor<Board>([log = edited](Board& b) { log->push_back("board " + b.gameObject().name()); });
  inspector.AddEditor<RailBoard>([log = edited](RailBoard& b) { log->push_back("rail " + b.gameObject().name()); });
  inspector.AddEditor<Rigidbody>([log = edited](Rigidbody&) { log->push_back("body"); });
  auto& rail = scene().CreateObject("rail");
  rail.AddComponent<RailBoard>();
  scene().CreateObject("plain").AddComponent<Board>();

  inspector.Select(&rail);
  Frames(2);
  EXPECT_TRUE(edited->empty()) << "hidden at start";

  inspector.Show(true);
  Frames(1);
  EXPECT_EQ(*edited, (std::vector<std::string>{"board rail", "rail rail"})) << "every matching editor, in order";

  edited->clear();
  scene().Destroy(rail);
  Frames(2);
  EXPECT_EQ(inspector.selected(), nullptr);
  EXPECT_TRUE(edited->empty());
  EXPECT_EQ(SceneInspector::TypeName(*scene().Find("plain")->GetComponent<Board>()), "plat::(anonymous namespace)::Board");
}

// Switched-off objects are listed too (the editor must reach them), and a row click selects.
TEST_F(SceneInspectorTest, ClickingARowOfTheHierarchySelectsItsObjectOffOrOn) {
  scene().CreateObject("Ball");
  scene().CreateObject("EndLine").SetActive(false);
  scene().CreateObject("FXCube");
  SceneInspector::Get().Show(true);
  Frames(2);
  TapOverFrames(Row(1));
  ASSERT_NE(SceneInspector::Get().selected(), nullptr);
  EXPECT_EQ(SceneInspector::Get().selected()->name(), "EndLine");
  TapOverFrames(Row(2));
  EXPECT_EQ(SceneInspector::Get().selected()->name(), "FXCube");
}

}  // namespace
}  // namespace plat
