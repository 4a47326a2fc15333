#pragma once
// Polylines over the level from a line template: in play the white link line through skipped
// circles, which fades out; in the editor one green guide line at a time.
#include <string>
#include <vector>

#include "platform/core/run_instance.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace plat {
class GameObject;
class LineRenderer;
}  // namespace plat

namespace tangent {

class Circle;

class DrawLineMgr : public plat::Component, public plat::RunInstance<DrawLineMgr> {
 public:
  static DrawLineMgr* Instance() { return Find(); }  // null while the scene has none
  static constexpr float kFadeSeconds = 1.2f;
  std::string lineObj = "LinkLine";  // the line template, set by the scene

  void OnDestroy() override { Leave(); }

  void DrawLine(const std::vector<Circle*>& circleList);
  void DrawDropLine(const std::vector<plat::Vec3>& vList);
  void ClearLine();

  plat::GameObject* cloneLine() const { return _cloneLine.get(); }
  plat::LineRenderer* pathLine() const { return _pathLine.get(); }

 private:
  plat::Handle<plat::GameObject> _cloneLine;
  plat::Handle<plat::LineRenderer> _pathLine;
};

}  // namespace tangent
