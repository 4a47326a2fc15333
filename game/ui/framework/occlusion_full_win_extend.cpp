/*
 * Tells UIStacker when a full-screen window starts to close or comes back, so the windows it
 * covers are shown or hidden in step.
 */
#include "game/ui/framework/occlusion_full_win_extend.h"

#include "game/core/per_run.h"
#include "game/ui/framework/ui_stacker.h"
#include "platform/ui/groot.h"

namespace tangent {

namespace {
struct Strip {
  float height = 0;
};
PerRun<Strip> _strip;
}  // namespace

float& OcclusionFullWinExtend::FixBottomHeight() { return _strip.get().height; }

OcclusionFullWinExtend::OcclusionFullWinExtend() {
  _ignoreAdapt = true;
  modalAlpha = 0;
}

void OcclusionFullWinExtend::Close() {
  // Set before the update, which skips closing windows; otherwise this one would still count as
  // the top and keep the next hidden.
  _isClosing = true;
  UIStacker::OcclusionFullWinUpdate(false);
  WindowExtend::Close();
}

void OcclusionFullWinExtend::ReShow(const std::vector<std::any>& values) {
  _isClosing = false;
  WindowExtend::ReShow(values);
  UIStacker::OcclusionFullWinUpdate(false);
}

void OcclusionFullWinExtend::ValidateSize() {
  if (_ignoreAdapt) return;
  plat::ui::GRoot& root = plat::ui::GRoot::inst();
  SetSize(root.width(), root.height() - FixBottomHeight());
}

}  // namespace tangent
