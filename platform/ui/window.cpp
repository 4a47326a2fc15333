/*
 * Drives a window's life on the root. Show and the hiding calls go through GRoot, and the stage
 * change that follows, not the call itself, starts loading, OnInit, the show animation or OnHide.
 * A counter shared by the source loads lets the last one finish the opening, and flags keep that
 * path from running twice.
 */
#include "platform/ui/window.h"

#include "platform/core/log.h"
#include "platform/ui/groot.h"
#include "platform/ui/ui_package.h"

namespace plat::ui {

void PackageSource::Load(std::function<void()> done) {
  error_.clear();
  loaded_ = UIPackage::AddPackage(path_, &error_) != nullptr;  // a failure was logged with the path
  if (done) done();
}

std::string PackageSource::failure() const { return "its UI package " + path_ + " did not load (" + error_ + ")"; }

Window::Window() { name = "Window"; }
Window::~Window() { *alive_ = false; }

void Window::SetContentPane(std::shared_ptr<GComponent> pane) {
  if (contentPane_ == pane) return;
  if (contentPane_) RemoveChild(*contentPane_);
  contentPane_ = std::move(pane);
  if (!contentPane_) return;
  AddChildAt(contentPane_, 0);
  // The window takes the pane's size before the relation exists; afterwards the pane follows the
  // window. Clearing old relations first keeps a pane that is set again from holding two.
  SetSize(contentPane_->width(), contentPane_->height());
  contentPane_->SetPosition(0, 0);
  contentPane_->RemoveRelations(*this);
  contentPane_->AddRelation(*this, RelationType::Size);
}

GComponent* Window::frame() const { return contentPane_ ? contentPane_->GetChild<GComponent>("frame") : nullptr; }

void Window::Show() { GRoot::inst().ShowWindow(*this); }

void Window::Hide() {
  if (isShowing()) DoHideAnimation();
}

void Window::HideImmediately(bool dispose) {
  if (GRoot* root = GRoot::Find()) root->HideWindowImmediately(*this, dispose);
  else if (dispose) Dispose();
}

bool Window::isTop() const {
  GComponent* p = parent();
  return p && p->GetChildIndex(*this) == p->numChildren() - 1;
}

void Window::BringToFront() {
  if (GRoot* root = GRoot::Find()) root->BringToFront(*this);
}

void Window::MakeFullScreenOnRoot() {
  GRoot& root = GRoot::inst();
  SetSize(root.width(), root.height());
  SetPosition(0, 0);
  RemoveRelations(root);
  AddRelation(root, RelationType::Size);
}

void Window::CenterOnRoot(bool follow) {
  GRoot& root = GRoot::inst();
  SetPosition((root.width() - width()) * 0.5f, (root.height() - height()) * 0.5f);
  if (follow) {
    RemoveRelations(root);
    AddRelation(root, RelationType::Center);
  }
}

void Window::OnStageChanged(bool on) {
  GComponent::OnStageChanged(on);
  if (!on) {
    if (!refusing_) OnHide();  // a window that could not open has nothing to hide
    return;
  }
  if (inited_) DoShowAnimation();
  else LoadSourcesThenInit();
}

void Window::LoadSourcesThenInit() {
  // A window shown again during a load needs no second one: the pending finish finds it on stage
  // and opens it.
  if (loading_) return;
  loading_ = true;
  auto pending = std::make_shared<int>(0);
  // Expires with the window, so a late callback returns before it touches any member.
  std::weak_ptr<bool> alive = alive_;
  auto finish = [this, alive, pending] {
    if (alive.expired() || --*pending > 0) return;
    loading_ = false;
    if (isDisposed() || !onStage() || inited_) return;  // hidden again while loading
    if (RefuseWithoutSources()) return;
    inited_ = true;
    OnInit();
    // OnInit may have hidden the window.
    if (onStage()) DoShowAnimation();
  };
  std::vector<IUISource*> toLoad;
  for (auto& s : sources_)
    if (!s->loaded()) toLoad.push_back(s.get());
  *pending = static_cast<int>(toLoad.size()) + 1;  // +1 until every load has been asked for
  // With two unloaded sources the count starts at 3. Loads that call back at once leave 1, and the
  // finish() below opens the window; otherwise the last late callback does.
  for (IUISource* s : toLoad) s->Load(finish);
  finish();
}

bool Window::RefuseWithoutSources() {
  std::string why;
  for (auto& s : sources_)
    if (!s->loaded()) why += (why.empty() ? "" : "; ") + s->failure();
  if (why.empty()) return false;
  Log::Error("@Window " + name + " can't open: " + why);
  // The root's shared pointer may be the last one, so this holds the window until refusing_ is
  // reset. The flag must span RemoveChild, which triggers OnStageChanged.
  auto keep = weak_from_this().lock();
  refusing_ = true;
  if (GComponent* p = parent()) p->RemoveChild(*this);
  refusing_ = false;
  return true;
}

void Window::Dispose() {
  if (isDisposed()) return;
  auto keep = weak_from_this().lock();
  if (parent()) {
    RemoveFromParent();  // OnHide runs while the content is still there
    if (isDisposed()) return;  // OnHide disposed the window itself
  }
  contentPane_.reset();
  GComponent::Dispose();
}

}  // namespace plat::ui
