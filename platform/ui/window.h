#pragma once
// Window: the base of windows on the root. A window has a content pane (usually a package
// component) whose child "frame" is its frame, and UI sources (packages) that must be loaded
// before it first initialises. Show adds it to the root: the first time it loads the sources,
// then runs OnInit, then DoShowAnimation; later shows run only DoShowAnimation. A window whose
// source did not load (a missing or unreadable package) does not open: it logs
// "@Window <name> can't open: ..." naming the source and the reason, leaves the root without
// running OnInit or OnHide, and tries the load again at its next Show. The default
// show animation calls OnShown at once; the default hide animation hides at once. Leaving
// the stage calls OnHide, also when a showing window is disposed (before its content goes).
// Windows are made with std::make_shared: the root keeps them by shared pointer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/gcomponent.h"

namespace plat::ui {

// Something a window needs loaded before it initialises (a package).
class IUISource {
 public:
  virtual ~IUISource() = default;
  virtual bool loaded() const = 0;
  // Loads and calls `done` (at once or on a later frame), also when loading failed.
  virtual void Load(std::function<void()> done) = 0;
  // What did not load and why, for the window's error once Load has finished without it.
  virtual std::string failure() const { return "a UI source did not load"; }
};

// A package by resource path ("UI/Home"), loaded through UIPackage::AddPackage.
class PackageSource : public IUISource {
 public:
  explicit PackageSource(std::string path) : path_(std::move(path)) {}
  bool loaded() const override { return loaded_; }
  void Load(std::function<void()> done) override;
  std::string failure() const override;

 private:
  std::string path_;
  std::string error_;  // why the last load failed
  bool loaded_ = false;
};

class Window : public GComponent {
 public:
  Window();
  ~Window() override;

  GComponent* contentPane() const { return contentPane_.get(); }
  void SetContentPane(std::shared_ptr<GComponent> pane);
  GComponent* frame() const;

  void AddUISource(std::shared_ptr<IUISource> source) { sources_.push_back(std::move(source)); }

  void Show();
  void Hide();
  void HideImmediately(bool dispose = false);
  bool isShowing() const { return parent() != nullptr; }
  bool isTop() const;
  bool inited() const { return inited_; }
  void BringToFront();
  bool bringToFrontOnClick = true;  // a press on the window raises it above the others

  // Full screen: the root's size, following it as it resizes (the content pane follows too).
  void MakeFullScreenOnRoot();
  // Centred on the root; with follow, it stays centred when the root resizes.
  void CenterOnRoot(bool follow = true);

  void Dispose() override;

 protected:
  virtual void OnInit() {}
  virtual void OnShown() {}
  virtual void OnHide() {}
  virtual void DoShowAnimation() { OnShown(); }
  virtual void DoHideAnimation() { HideImmediately(); }
 public:
  // Every frame while the window is on the root, after the scene's Update.
  virtual void OnUpdate() {}

 protected:
  void OnStageChanged(bool on) override;

 private:
  void LoadSourcesThenInit();
  // Logs why and takes the window off the root; false when every source is in.
  bool RefuseWithoutSources();
  std::shared_ptr<GComponent> contentPane_;
  std::vector<std::shared_ptr<IUISource>> sources_;
  bool inited_ = false, loading_ = false;
  bool refusing_ = false;  // leaving the root because it could not open
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plat::ui
