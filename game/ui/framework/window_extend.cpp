/*
 * Carries a window from its registered info to its disposal. AttachInfo supplies the info, OnInit
 * builds the content and the modal layer, and DoShowAnimation announces the opening before the
 * fade starts. Close requests go through WindowManager by uuid; DoHideAnimation then fades out,
 * and OnHide releases the layer and tweens, announces the close and either keeps the window for
 * ReShow or disposes it. A timer, not the tween, ends either fade. Durations, sounds and the open
 * and close callbacks are shared by the run's windows, so changing one affects them all.
 */
#include "game/ui/framework/window_extend.h"

#include "game/audio/sound_tool.h"
#include "game/core/per_run.h"
#include "game/ui/framework/window_manager.h"
#include "game/ui/framework/window_resource.h"
#include "game/ui/framework/ui_stacker.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/groot.h"
#include "platform/ui/timers.h"
#include "platform/ui/ui_kit.h"
#include "platform/util/random.h"

namespace tangent {

using plat::ui::GRoot;
using plat::ui::GTween;

namespace {

struct Shared {
  float fadeInDuration = 0.5f;
  float fadeOutDuration = 0.3f;
  plat::AudioClipPtr openAudio, closeAudio;
  calleeVoid calleeWindowOpen, calleeWindowClose;
};
PerRun<Shared> _shared;

// True while the engine ends and the root lets go of its windows.
bool RootEnding() {
  plat::Engine* engine = plat::Engine::Current();
  plat::ui::UIKit* kit = engine ? engine->findModule<plat::ui::UIKit>() : nullptr;
  return !kit || kit->ending;
}

bool HasBangs() { return false; }  // no display cut-out on the platforms this build targets

}  // namespace

float& WindowExtend::fadeInDuration() { return _shared.get().fadeInDuration; }
float& WindowExtend::fadeOutDuration() { return _shared.get().fadeOutDuration; }
plat::AudioClipPtr& WindowExtend::openAudio() { return _shared.get().openAudio; }
plat::AudioClipPtr& WindowExtend::closeAudio() { return _shared.get().closeAudio; }
calleeVoid& WindowExtend::calleeWindowOpen() { return _shared.get().calleeWindowOpen; }
calleeVoid& WindowExtend::calleeWindowClose() { return _shared.get().calleeWindowClose; }

WindowExtend::WindowExtend() : uuid(plat::RandomId128()) {
  name = "WindowExtend";
  // The order of the root's children is what UIStacker reads as the stacking order, so a click
  // should not change it.
  bringToFrontOnClick = false;
}

WindowExtend::~WindowExtend() = default;

// Has to come before OnInit, which creates the content from this info. A null info leaves the
// default name and adds no package resource.
void WindowExtend::AttachInfo(std::shared_ptr<const WindowInfo> info) {
  _windowInfo = std::move(info);
  if (!_windowInfo) return;
  name = "WIN_" + WindowIdName(_windowInfo->windowId);
  AddUISource(std::make_shared<WindowResource>(_windowInfo->packageName));
}

void WindowExtend::OnInit() {
  plat::ui::Window::OnInit();
  std::shared_ptr<plat::ui::GComponent> content;
  if (_windowInfo && _windowInfo->skinType.fn) content = _windowInfo->skinType.fn();
  // Missing content is logged and the window carries on empty, which is why later steps test
  // frame() and contentPane() for null.
  if (!content)
    plat::Log::Error("@WindowExtend " + name + " has no content: its component is missing from package " +
                     (_windowInfo ? _windowInfo->packageName : std::string("(none)")));
  else
    SetContentPane(content);
  InitLayout();
  // Follows the layout because the layer's position is worked out from the window's size.
  InitModalLayer();
  if (plat::ui::GComponent* f = frame()) {
    if (auto* close = f->GetChild("btnClose"))
      close->onClick.Add([this](plat::ui::EventContext& c) { OnCloseBtnClick(c); }, this);
    if (fitType == FitScreen::FullScreen)
      if (auto* bangs = f->GetChild("imgBangs")) bangs->SetSize(bangs->width(), HasBangs() ? 60.0f : 0.0f);
  }
}

void WindowExtend::InitLayout() {
  switch (fitType) {
    case FitScreen::FullScreen: MakeFullScreenOnRoot(); break;
    case FitScreen::Center: CenterOnRoot(true); break;
    default: plat::Log::Warning("@WindowExtend unhandle fitType " + FitScreenName(fitType)); break;
  }
}

void WindowExtend::InitModalLayer() {
  // Called from OnInit and again from ReShow, so an existing layer is kept instead of adding a
  // second.
  if (!useModal || _modalLayer) return;
  GRoot& root = GRoot::inst();
  _modalLayer = std::make_shared<plat::ui::GGraph>();
  _modalLayer->name = "ModalLayer";
  _modalLayer->DrawRect(root.width(), root.height(), plat::Color{0, 0, 0, modalAlpha});
  CenterModalLayer();
  _modalLayer->AddRelation(root, plat::ui::RelationType::Size);
  // Index 0 puts the layer behind the content, which keeps receiving its own clicks.
  AddChildAt(_modalLayer, 0);
  // The key &_modalLayer lets ReleaseModalLayer remove this one listener and leave others of the
  // window in place.
  onSizeChanged.Add([this](plat::ui::EventContext&) { CenterModalLayer(); }, this, &_modalLayer);
}

void WindowExtend::CenterModalLayer() {
  if (!_modalLayer) return;
  GRoot& root = GRoot::inst();
  // The layer is a child, so its position is relative to the window. A 600x400 window centred on a
  // 1000x800 root gets (-200, -200), which lands the root-sized layer on the root's corner.
  _modalLayer->SetPosition((width() - root.width()) / 2, (height() - root.height()) / 2);
}

void WindowExtend::ReleaseModalLayer() {
  if (!_modalLayer) return;
  onSizeChanged.Remove(this, &_modalLayer);
  _modalLayer->onClick.Clear();
  _modalLayer->Dispose();
  _modalLayer.reset();
}

void WindowExtend::DoShowAnimation() {
  // Listeners hear of the opening here, before the fade; OnShown follows when it has finished.
  onOpened();
  calleeWindowOpen()();
  if (openAudio() && playAudio) SoundTool::inst().PlaySoundEffect(openAudio());
  if (fadeInType == FadeInType::None) {
    plat::ui::Window::DoShowAnimation();
    return;
  }
  float duration = fadeInDuration();
  SetAlpha(0);
  GTween::ToAlpha(*this, 1, duration)->SetEase(plat::Ease::OutQuart);
  plat::ui::GComponent* pane = contentPane();
  // No input reaches the content while it moves; FadeInComplete turns it back on.
  if (pane) pane->SetTouchable(false);
  // Set before the pane is examined, so the fade also completes without content or with an
  // unhandled type.
  plat::ui::Timers::inst().Add(duration, 1, this, &WindowExtend::FadeInComplete);
  if (!pane) return;
  float w = pane->width(), h = pane->height();
  switch (fadeInType) {
    case FadeInType::ScaleIn:
      pane->SetPivot(0.5f, 0.5f);
      pane->SetScale(0, 0);
      _fadeInTweener = GTween::ToScale(*pane, {1, 1}, duration);
      break;
    // Slides start one pane size away and end at (0, 0): with a height of 800, UpIn starts at y
    // -800 and DownIn at y 800.
    case FadeInType::UpIn: pane->SetPosition(0, -h); break;
    case FadeInType::DownIn: pane->SetPosition(0, h); break;
    case FadeInType::LeftIn: pane->SetPosition(-w, 0); break;
    case FadeInType::RightIn: pane->SetPosition(w, 0); break;
    default:
      plat::Log::Warning("@WindowExtend->DoShowAnimation un handele FadeInType:" + FadeInTypeName(fadeInType));
      return;
  }
  // ScaleIn has made its tween already; the slides share this one. OnHide resets the pointer, so a
  // reshown window gets a new tween.
  if (!_fadeInTweener) _fadeInTweener = GTween::ToXY(*pane, {0, 0}, duration);
  _fadeInTweener->SetEase(fadeInEase);
}

void WindowExtend::FadeInComplete() {
  plat::ui::Timers::inst().Remove(this, &WindowExtend::FadeInComplete);
  if (auto* pane = contentPane()) pane->SetTouchable(true);
  OnShown();
}

void WindowExtend::OnShown() {
  plat::ui::Window::OnShown();
  if (_modalLayer) {
    // Modal clicks count from here on, so a tap during the fade-in does not close the window.
    // Clearing first keeps it to one listener when the window is shown again.
    _modalLayer->onClick.Clear();
    _modalLayer->onClick.Add([this](plat::ui::EventContext& c) { OnModalLayerClick(c); });
  }
}

void WindowExtend::OnUpdate() {
  if (!closeWhenEscape || !onStage()) return;
  plat::Engine* engine = plat::Engine::Current();
  GRoot* root = GRoot::Find();
  // Requiring the root's top window makes a covered window ignore the key. The close keeps the
  // current hide-or-dispose choice.
  if (engine && root && engine->input().keyDown(plat::Keys::Escape) && root->topWindow() == this) Close(onlyHideWhenClose);
}

void WindowExtend::DoHideAnimation() {
  if (fadeOutType == FadeOutType::None) {
    HideImmediately();
    return;
  }
  float duration = fadeOutDuration();
  GTween::ToAlpha(*this, 0, duration)->SetEase(plat::Ease::InQuart);
  plat::ui::GComponent* pane = contentPane();
  if (pane) pane->SetTouchable(false);
  // The timer does the hiding, so a window without a pane or with an unhandled type still goes
  // away after the duration.
  plat::ui::Timers::inst().Add(duration, 1, this, &WindowExtend::FadeOutComplete);
  if (!pane) return;
  float w = pane->width(), h = pane->height();
  switch (fadeOutType) {
    case FadeOutType::ScaleOut:
      pane->SetPivot(0.5f, 0.5f);
      _fadeOutTweener = GTween::ToScale(*pane, {0, 0}, duration);
      break;
    // The slides mirror the fade-in: from (0, 0) to one pane size away, x -600 for LeftOut with a
    // width of 600.
    case FadeOutType::UpOut: _fadeOutTweener = GTween::ToXY(*pane, {0, -h}, duration); break;
    case FadeOutType::DownOut: _fadeOutTweener = GTween::ToXY(*pane, {0, h}, duration); break;
    case FadeOutType::LeftOut: _fadeOutTweener = GTween::ToXY(*pane, {-w, 0}, duration); break;
    case FadeOutType::RightOut: _fadeOutTweener = GTween::ToXY(*pane, {w, 0}, duration); break;
    case FadeOutType::AlphaOut: _fadeOutTweener = GTween::ToAlpha(*pane, 0, duration); break;
    default:
      plat::Log::Warning("@WindowExtend->DoHideAnimation un handele fadeOutType:" + FadeOutTypeName(fadeOutType));
      return;
  }
  _fadeOutTweener->SetEase(fadeOutEase);
}

void WindowExtend::FadeOutComplete() {
  plat::ui::Timers::inst().Remove(this, &WindowExtend::FadeOutComplete);
  // Touch is restored before hiding because a window that is only hidden may be shown again.
  if (auto* pane = contentPane()) pane->SetTouchable(true);
  HideImmediately();
}

void WindowExtend::OnHide() {
  plat::ui::Window::OnHide();
  // The engine is taking the root and its windows down itself; the run's bookkeeping is gone.
  if (RootEnding()) return;
  auto keep = weak_from_this().lock();  // the manager lets go of the window in onClosed
  if (closeAudio() && playAudio) SoundTool::inst().PlaySoundEffect(closeAudio());
  if (onlyHideWhenClose && _windowInfo && _windowInfo->multiOpen) {
    plat::Log::Error("@WindowExtend multi open window must be dispose when close!");
    // A window registered as multiOpen is not kept for reuse: the request to only hide is logged
    // and turned into a disposal.
    onlyHideWhenClose = false;
  }
  // Released on a hide-only close too; ReShow builds a new layer from the root's size at that
  // time.
  ReleaseModalLayer();
  // The tweens act on the pane, so they are stopped before the window can be disposed below.
  if (_fadeInTweener) _fadeInTweener->Kill();
  if (_fadeOutTweener) _fadeOutTweener->Kill();
  _fadeInTweener.reset();
  _fadeOutTweener.reset();
  onClosed();
  // The full-screen window below shows again before the stacker names the screen, whether
  // this window goes or stays hidden.
  if (dynamic_cast<IOcclusionFullWin*>(this)) UIStacker::OcclusionFullWinUpdate(false);
  calleeWindowClose()();
  // A window that is only hidden skips this and remains intact for ReShow.
  if (!onlyHideWhenClose) {
    if (parent()) RemoveFromParent();
    Dispose();
  }
}

void WindowExtend::ReShow(const std::vector<std::any>&) {
  // OnHide released the layer, so it is rebuilt before Show, in time for OnShown to attach its
  // click listener. The values are not used here; an override can read them.
  InitModalLayer();
  Show();
}

void WindowExtend::OnModalLayerClick(plat::ui::EventContext&) {
  if (closeWhenClickModal) Close(onlyHideWhenClose);
}

void WindowExtend::Close() {
  // The flag is set before the manager is called because OnHide reads it, possibly after a
  // fade-out. The uuid names this very window, where an id could stand for several multiOpen ones.
  onlyHideWhenClose = false;
  WindowManager::Close(uuid, false);
}

void WindowExtend::Close(bool onlyHide) {
  onlyHideWhenClose = onlyHide;
  WindowManager::Close(uuid, onlyHide);
}

void WindowExtend::OnCloseBtnClick(plat::ui::EventContext&) { Close(); }

void WindowExtend::Dispose() {
  if (isDisposed()) return;
  // Pending fade timers hold this window's pointer, so they are removed before it goes. Without a
  // root this step is skipped.
  if (GRoot::Find()) {
    plat::ui::Timers::inst().Remove(this, &WindowExtend::FadeInComplete);
    plat::ui::Timers::inst().Remove(this, &WindowExtend::FadeOutComplete);
  }
  onOpened.Clear();
  onClosed.Clear();
  plat::ui::Window::Dispose();
}

}  // namespace tangent
