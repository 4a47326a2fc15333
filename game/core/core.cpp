#include "game/core/core.h"

#include "game/core/code_pipeline.h"
#include "game/core/time_manager.h"
#include "platform/app/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tangent {
namespace {

plat::Handle<Core> _inst;

}  // namespace

Core* Core::inst() { return _inst.get(); }

void Core::Awake() {
  if (_inst) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  _inst = handle<Core>();
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void Core::Update() {
  if (_inst.get() != this) return;
  TimeManager::Update(plat::Time::deltaTime());
}

void Core::OnDestroy() {
  if (_inst.get() != this) return;
  _inst.reset();
  // The pipeline's ticker went with this component; a later core may host it again.
  CodePipeline::OnCoreDestroyed();
}

}  // namespace tangent
