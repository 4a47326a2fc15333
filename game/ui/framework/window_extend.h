#pragma once
// WindowExtend: the base of every window of the game, over the kit's window. It builds the
// window's content from its package (the content class's CreateInstance), lays the window
// out full screen or centred, can put a dimming modal layer behind it, plays the chosen show
// and hide movements, and reports opening and closing to the WindowManager (onOpened,
// onClosed) and to the stacker (calleeWindowOpen, calleeWindowClose).
//
// Hooks run in this order: construction (defaults, the package as the window's UI source),
// OnInit on the first show once the package is in, DoShowAnimation at every show (onOpened
// fires first), OnShown; at a close DoHideAnimation, then OnHide once the window has left the
// root (onClosed fires there), then disposal unless the close was hide-only.
//
// The manager makes windows: it gives each its registry entry (AttachInfo) right after
// construction, before anything else can see it.
#include <memory>
#include <string>
#include <vector>

#include "game/core/callee.h"
#include "game/ui/framework/window_id.h"
#include "game/ui/framework/window_info.h"
#include "platform/audio/audio_clip.h"
#include "platform/tween/ease.h"
#include "platform/ui/ggraph.h"
#include "platform/ui/gtween.h"
#include "platform/ui/window.h"

namespace tangent {

// A full-screen window that hides when another full-screen window covers it.
class IOcclusionFullWin {
 public:
  virtual ~IOcclusionFullWin() = default;
  virtual void OnOcclusUpdate(bool show) = 0;
  virtual bool IsOnClosing() = 0;
};

// A full-screen window that keeps its height clear of the banner strip.
class IAdaptFullWin {
 public:
  virtual ~IAdaptFullWin() = default;
  virtual void ValidateSize() = 0;
};

// A window that takes part in the open-priority check (none of this game's does).
class IWinPriority {
 public:
  virtual ~IWinPriority() = default;
};

class WindowExtend : public plat::ui::Window {
 public:
  WindowExtend();
  ~WindowExtend() override;

  // Settings a window's constructor may change.
  bool useModal = false;
  float modalAlpha = 0.4f;
  bool closeWhenClickModal = false;
  FitScreen fitType = FitScreen::Center;
  FadeInType fadeInType = FadeInType::None;
  plat::Ease fadeInEase = plat::Ease::OutBack;
  FadeOutType fadeOutType = FadeOutType::None;
  plat::Ease fadeOutEase = plat::Ease::InBack;
  bool playAudio = false;
  bool onlyHideWhenClose = false;
  bool closeWhenEscape = false;

  const std::string uuid;  // 32 lower-case hex digits
  const WindowInfo* windowInfo() const { return _windowInfo.get(); }
  WindowId windowId() const { return _windowInfo ? _windowInfo->windowId : WindowId::FULL_ROOT; }
  plat::Delegate<void()> onOpened, onClosed;
  plat::ui::GGraph* modalLayer() const { return _modalLayer.get(); }

  // Shared by all windows: seconds of the show and hide movements, the sounds they play, and
  // the stacker's hooks (start-up installs UIStacker::OnWindowOpen / OnWindowClose).
  static float& fadeInDuration();   // 0.5 s
  static float& fadeOutDuration();  // 0.3 s
  static plat::AudioClipPtr& openAudio();
  static plat::AudioClipPtr& closeAudio();
  static calleeVoid& calleeWindowOpen();
  static calleeVoid& calleeWindowClose();

  virtual void ReShow(const std::vector<std::any>& values);
  virtual void OnModalLayerClick(plat::ui::EventContext& context);
  virtual void Close();
  void Close(bool onlyHide);
  virtual void OnCloseBtnClick(plat::ui::EventContext& context);

  void Dispose() override;
  void OnUpdate() override;

  // The manager's: the registry entry, and the package as the window's UI source.
  void AttachInfo(std::shared_ptr<const WindowInfo> info);

 protected:
  void OnInit() override;
  void OnShown() override;
  void OnHide() override;
  void DoShowAnimation() override;
  void DoHideAnimation() override;

  void InitLayout();
  void InitModalLayer();
  void FadeInComplete();
  void FadeOutComplete();

  plat::ui::GTweenerPtr _fadeInTweener, _fadeOutTweener;

 private:
  void ReleaseModalLayer();
  void CenterModalLayer();
  std::shared_ptr<const WindowInfo> _windowInfo;
  std::shared_ptr<plat::ui::GGraph> _modalLayer;
  bool _ownDisposing = false;
};

}  // namespace tangent
