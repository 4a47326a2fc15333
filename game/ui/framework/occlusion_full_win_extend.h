#pragma once
// The base of the full-screen windows. Only the topmost full-screen window that is not closing
// is visible (UIStacker::OcclusionFullWinUpdate): the ones it covers are hidden, so a stack of
// full-screen windows draws one of them. A window's own Close() uncovers the window below at
// once, before its own hide has finished.
//
// FixBottomHeight is the height of the banner strip at the bottom of the screen; a window that
// adapts (_ignoreAdapt false) keeps its height at the root's minus that strip.
#include "game/ui/framework/window_extend.h"

namespace tangent {

class OcclusionFullWinExtend : public WindowExtend, public IOcclusionFullWin, public IAdaptFullWin {
 public:
  OcclusionFullWinExtend();

  static float& FixBottomHeight();  // design units; 0 without a banner

  void Close() override;
  using WindowExtend::Close;
  // A window brought back after a hide-only close is no longer closing, and covers the
  // full-screen windows below it again.
  void ReShow(const std::vector<std::any>& values) override;
  bool IsOnClosing() override { return _isClosing; }
  void OnOcclusUpdate(bool show) override { OnUpdateOcclus(show); }
  void ValidateSize() override;
  void ReMakeFullScreen() { ValidateSize(); }
  // Each game window shows or hides itself here.
  virtual void OnUpdateOcclus(bool /*show*/) {}

 protected:
  bool _isClosing = false;
  bool _ignoreAdapt = true;
};

}  // namespace tangent
