// Asking for a part of a run while no engine runs stops the program with a sentence that names
// what is missing and how to get it, instead of following a null engine.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/app/engine.h"
#include "platform/audio/audio.h"
#include "platform/debug/debug_gui.h"
#include "platform/debug/scene_inspector.h"
#include "platform/net/http_module.h"
#include "platform/physics/physics_world.h"
#include "platform/render/text_service.h"
#include "platform/resources/resources.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/groot.h"

namespace plat {
namespace {

struct MissingCase {
  const char* what;
  std::function<void()> ask;
  const char* sentence;  // a regular expression the message must match
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.what; }

class WithoutAnEngine : public ::testing::TestWithParam<MissingCase> {};

TEST_P(WithoutAnEngine, AskingStopsWithASentenceNamingWhatIsMissing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_EQ(Engine::Current(), nullptr);
  EXPECT_DEATH(GetParam().ask(), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WithoutAnEngine,
    ::testing::Values(MissingCase{"audio", [] { Audio::Get(); }, "No audio: .*make a plat::Engine first"},
                      MissingCase{"UI root", [] { ui::GRoot::inst(); }, "No UI root: .*make a plat::Engine first"},
                      MissingCase{"resources", [] { Resources::Get(); }, "No resources: .*make a plat::Engine first"},
                      MissingCase{"physics", [] { PhysicsWorld::Get(); }, "No physics world: .*make a plat::Engine first"},
                      MissingCase{"debug GUI", [] { DebugGui::Get(); }, "No debug GUI: .*make a plat::Engine first"},
                      MissingCase{"scene inspector", [] { SceneInspector::Get(); }, "No scene inspector: .*make a plat::Engine first"},
                      MissingCase{"text", [] { TextService::Get(); }, "No text service: .*make a plat::Engine first"},
                      MissingCase{"preferences", [] { PreferenceStore::Get(); }, "No preference store in this run"},
                      MissingCase{"HTTP", [] { HttpModule::Get(); }, "No HTTP client in this run"}));

}  // namespace
}  // namespace plat
