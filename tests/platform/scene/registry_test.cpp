// Scene and template registrations belong to one engine run: the next engine starts with none.
#include <gtest/gtest.h>

#include "platform/app/engine.h"
#include "platform/scene/scene.h"

namespace plat {
namespace {

TEST(SceneRegistries, RegistrationsEndWithTheirEngine) {
  {
    // Lives only in the inner block, so its destructor has run before the checks below and before
    // the second engine is built.
    Engine first(EngineConfig::ForTests());
    SceneRegistry::Register("Level", [](Scene& s) { s.CreateObject("root"); });
    Templates::Register("Dot", [](Scene& s, Transform* parent) -> GameObject& { return s.CreateObject("Dot", parent); });
    EXPECT_TRUE(SceneRegistry::Has("Level"));
    EXPECT_TRUE(Templates::Has("Dot"));
    EXPECT_NE(first.scene().Instantiate("Dot"), nullptr);
  }
  // Has must be callable with no engine alive, and answers false then.
  EXPECT_FALSE(SceneRegistry::Has("Level")) << "no engine, no scenes";
  Engine second(EngineConfig::ForTests());
  EXPECT_FALSE(SceneRegistry::Has("Level"));
  EXPECT_FALSE(Templates::Has("Dot"));
  // Asks for the whole list, so a leftover under a name other than Level would also fail.
  EXPECT_TRUE(SceneRegistry::Names().empty());
  EXPECT_EQ(second.scene().Instantiate("Dot"), nullptr) << "an unknown template is an error, not the last run's";
}

}  // namespace
}  // namespace plat
