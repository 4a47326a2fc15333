#include "game/scenes/scenes.h"

#include "platform/render/camera.h"
#include "platform/scene/scene.h"

namespace tangent {

namespace {
// The first scene. It holds the main camera; the start-up components join it as they land.
void BuildLaunch(plat::Scene& scene) {
  auto& cam = scene.CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetLocalPosition({0, 0, -10});
  cam.AddComponent<plat::Camera>();
}
}  // namespace

void RegisterScenes() { plat::SceneRegistry::Register("Launch", BuildLaunch); }

}  // namespace tangent
