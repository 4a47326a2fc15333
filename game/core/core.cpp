#include "game/core/core.h"

#include "game/core/code_pipeline.h"
#include "game/core/time_manager.h"
#include "platform/app/time.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tangent {

void Core::Awake() {
  if (!IsCurrent()) {
    gameObject().scene().Destroy(gameObject());
    return;
  }
  gameObject().scene().DontDestroyOnLoad(gameObject());
}

void Core::Update() {
  if (!IsCurrent()) return;
  TimeManager::Update(plat::Time::deltaTime());
}

void Core::OnDestroy() {
  if (!IsCurrent()) return;
  Leave();
  // The pipeline's ticker went with this component; a later core may host it again.
  CodePipeline::OnCoreDestroyed();
}

}  // namespace tangent
