#pragma once
// The gameplay feedback on the scene's interface layer: the life counter's count-up after a
// revive, the "- 1" tip after a lost life, and the editor's circle id labels.
#include <functional>
#include <vector>

#include "platform/core/run_instance.h"
#include "platform/scene/component.h"

namespace plat {
class GameObject;
class ScreenGroup;
class ScreenText;
}  // namespace plat

namespace tangent {

class Circle;

class EffectMgr : public plat::Component, public plat::RunInstance<EffectMgr> {
 public:
  static EffectMgr* Instance() { return Find(); }  // null while the scene has none
  plat::ScreenText* _txtBallCount = nullptr;     // the life counter (the level controller's too)
  plat::ScreenText* _txtBallCountTip = nullptr;  // the "- 1" tip
  plat::ScreenText* _txtScore = nullptr;         // a score label, never shown
  std::vector<plat::ScreenText*> debugTxtIdList;
  plat::GameObject* _debugParent = nullptr;
  int _tempLife = 0;

  void Awake() override;
  void OnDestroy() override { Leave(); }

  void PlayIncreceLifeEf(int life);
  void PlayDecreaceLife(int curLife, std::function<void()> callBack);
  void ShowDebugId(const std::vector<Circle*>& cList);
  void HidDebugTxts();

 private:
  plat::ScreenGroup* _ballGoup = nullptr;
};

}  // namespace tangent
