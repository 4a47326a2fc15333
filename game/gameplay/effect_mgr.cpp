/*
 * Animates feedback over the level with tweens that run on after the call that starts them, so
 * their later steps reach the objects through handles and check for null. The life count-up
 * repeats itself by timer and keeps its place in _tempLife, while the lost-life tip hands control
 * back through a callback. The circle labels are placed once per call and do not follow the
 * camera.
 */
#include "game/gameplay/effect_mgr.h"

#include "game/gameplay/circle.h"
#include "game/gameplay/fight.h"
#include "platform/app/engine.h"
#include "platform/app/ui_scale.h"
#include "platform/render/camera.h"
#include "platform/render/screen/screen_graphic.h"
#include "platform/render/screen/screen_rect.h"
#include "platform/scene/game_object.h"
#include "platform/tween/object_tweens.h"
#include "platform/tween/tweens.h"

namespace tangent {

void EffectMgr::Awake() {
  if (_txtBallCountTip) _ballGoup = _txtBallCountTip->gameObject().GetComponent<plat::ScreenGroup>();
  if (_txtScore) _txtScore->gameObject().SetActive(false);
}

// Counts up one life per 0.35 s, with _tempLife holding the place between calls. For life 3 the
// counter shows 1 at once, 2 at 0.35 s and 3 at 0.7 s; at 1.05 s _tempLife returns to 0, ready for
// the next revive. For life 0 nothing is shown.
void EffectMgr::PlayIncreceLifeEf(int life) {
  if (!_txtBallCount) return;
  ++_tempLife;
  if (life >= _tempLife) {
    plat::Transform& t = _txtBallCount->transform();
    t.SetLocalScale({1.3f, 1.3f, 0});
    plat::ScaleTo(t, {1, 1, 0}, 0.34f).SetEase(plat::Ease::Linear);
    if (Fight* f = Fight::Instance()) f->SetBallLife(_tempLife);
  }
  plat::Tweens::DelayedCall(0.35f, [self = handle<EffectMgr>(), life] {
    EffectMgr* fx = self.get();
    if (!fx) return;
    if (fx->_tempLife < life) fx->PlayIncreceLifeEf(life);
    else fx->_tempLife = 0;
  }).SetLink(handle<EffectMgr>());
}

// callBack runs when the 1 s slide ends, which is before the 1.4 s fade is over; the tip is
// switched off at that point, and alpha is put back to 1 on the next call.
void EffectMgr::PlayDecreaceLife(int, std::function<void()> callBack) {
  if (!_txtBallCountTip) return;
  _txtBallCountTip->text = "- 1";
  plat::GameObject& tip = _txtBallCountTip->gameObject();
  tip.SetActive(true);
  if (_ballGoup) {
    _ballGoup->alpha = 1;
    plat::FieldTo(*_ballGoup, &plat::ScreenGroup::alpha, 0.0f, 1.4f);
  }
  auto* rect = tip.GetComponent<plat::ScreenRect>();
  if (!rect) return;
  const plat::Vec2 start = rect->anchoredPosition;
  // Interface units grow downwards: the tip sinks 100 of them.
  plat::FieldTo(*rect, &plat::ScreenRect::anchoredPosition, start + plat::Vec2{0, 100}, 1.0f)
      .SetEase(plat::Ease::OutExpo)
      .OnComplete([r = rect->handle<plat::ScreenRect>(), start, callBack = std::move(callBack)] {
        if (plat::ScreenRect* tipRect = r.get()) {
          // Without this the next tip would start 100 units lower.
          tipRect->anchoredPosition = start;
          tipRect->gameObject().SetActive(false);
        }
        if (callBack) callBack();
      });
}

void EffectMgr::ShowDebugId(const std::vector<Circle*>& cList) {
  if (_debugParent) _debugParent->SetActive(true);
  plat::Camera* cam = plat::Camera::main();
  plat::Engine* e = plat::Engine::Current();
  const int w = e ? e->graphics().width() : 1280, h = e ? e->graphics().height() : 720;
  for (std::size_t i = 0; i < debugTxtIdList.size(); ++i) {
    plat::ScreenText* label = debugTxtIdList[i];
    if (!label) continue;
    // Labels left over from a longer list are hidden; circles beyond the number of labels get
    // none.
    if (i >= cList.size()) {
      label->gameObject().SetActive(false);
      continue;
    }
    label->gameObject().SetActive(true);
    label->text = "id:" + std::to_string(cList[i]->objId);
    if (auto* rect = label->gameObject().GetComponent<plat::ScreenRect>(); rect && cam) {
      const plat::Vec3 p = cList[i]->transform().position();
      plat::Vec2 s = cam->WorldToScreenPoint({p.x, p.y});
      // Screen points grow downwards here, as the layer's offsets do.
      const float scale = plat::UiScale(static_cast<float>(w), static_cast<float>(h));
      // Turns pixels into interface units measured from the screen centre: in a 1280 pixel wide
      // window a circle at pixel 640 gets x 0.
      rect->anchoredPosition = {(s.x - static_cast<float>(w / 2)) / scale, (s.y - static_cast<float>(h / 2)) / scale};
    }
  }
}

void EffectMgr::HidDebugTxts() {
  if (_debugParent) _debugParent->SetActive(false);
}

}  // namespace tangent
