// A template copy wakes whole: every component's Awake runs after all of the copy exists.
#include <gtest/gtest.h>

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "testkit/testkit.h"

namespace plat {
namespace {

struct Marker : Component {};

struct FindsChildOnAwake : Component {
  GameObject* child = nullptr;  // set by the builder after AddComponent
  bool sawChild = false, sawMarker = false;
  void Awake() override {
    sawChild = child != nullptr;
    sawMarker = child && child->GetComponent<Marker>() != nullptr;
  }
};

class TemplateAwake : public testkit::EngineTest {};

TEST_F(TemplateAwake, AwakeSeesChildrenAndFieldsSetAfterAddComponent) {
  Templates::Register("Piece", [](Scene& scene, Transform* parent) -> GameObject& {
    auto& root = scene.CreateObject("Piece", parent);
    auto& finder = root.AddComponent<FindsChildOnAwake>();
    auto& child = scene.CreateObject("Child", &root.transform());
    child.AddComponent<Marker>();
    finder.child = &child;
    return root;
  });
  GameObject* copy = scene().Instantiate("Piece");
  ASSERT_NE(copy, nullptr);
  auto* finder = copy->GetComponent<FindsChildOnAwake>();
  EXPECT_TRUE(finder->sawChild);
  EXPECT_TRUE(finder->sawMarker);
}

}  // namespace
}  // namespace plat
