#pragma once
// The pattern every full-screen game window follows over the framework's lifecycle: it takes
// its turn in the occlusion update when it initialises (it is then the root's top child, so
// it shows and hides the full-screen windows below), keeps its content as its content class
// in uiPanel, wires its controls in InitControl, shows or hides itself when the stacker says
// so, and lets the window below show again once it is disposed.
#include "game/ui/framework/occlusion_full_win_extend.h"
#include "game/ui/framework/ui_stacker.h"

namespace tangent {

template <class Frame>
class GameWindow : public OcclusionFullWinExtend {
 public:
  GameWindow() { fitType = FitScreen::FullScreen; }

  Frame* uiPanel = nullptr;

  void OnUpdateOcclus(bool show) override { SetVisible(show); }

  void Dispose() override {
    if (isDisposed()) return;
    uiPanel = nullptr;
    OcclusionFullWinExtend::Dispose();
    UIStacker::OcclusionFullWinUpdate(false);
  }

 protected:
  void OnInit() override {
    UIStacker::OcclusionFullWinUpdate(false);
    OcclusionFullWinExtend::OnInit();
    uiPanel = dynamic_cast<Frame*>(contentPane());
    InitControl();
  }
  // The window's own controls; the screens give each window its behaviour here.
  virtual void InitControl() {}
};

}  // namespace tangent
