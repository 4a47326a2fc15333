#include "game/scenes/edit_scene.h"

#include "game/editor/edit_mgr.h"
#include "game/editor/edit_panel.h"
#include "game/gameplay/fight.h"
#include "game/scenes/game_scene.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace tangent {

namespace {

void BuildEditTest(plat::Scene& scene) {
  LevelScene level = BuildLevelScene(scene, true);
  // The editor's ball sits in the scene under the level root; map changes keep it and place it.
  level.fight.ballObj = scene.Instantiate(level.fight._ballPrefab, &level.fight.transform());
  scene.CreateObject("EditPanel").AddComponent<EditPanel>();
}

}  // namespace

void RegisterEditScene() { plat::SceneRegistry::Register("EditTest", BuildEditTest); }

}  // namespace tangent
