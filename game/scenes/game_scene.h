#pragma once
// The gameplay scene "GameScen": its builder and the templates of its level objects.
namespace plat {
class Scene;
}

namespace tangent {

class EditMgr;
class Fight;

void RegisterGameScene();

// What "GameScen" is made of, shared with the editor's "EditTest": the camera, the sprite store,
// the map store, the line drawer, the touch area, the in-game panel and the level root.
struct LevelScene {
  Fight& fight;
  EditMgr& edit;
};
LevelScene BuildLevelScene(plat::Scene& scene, bool openEditor);

}  // namespace tangent
