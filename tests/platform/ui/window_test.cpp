/*
 * Follows windows from their first show to their disposal: the order their hooks run in, how they
 * wait for sources, and what hiding, disposing and stacking leave on the root. Logging windows and
 * the manual source append words to the list behind g_log, so comparing that list catches a
 * missing, extra or misplaced call. The WindowHooks fixture owns the list, and a logging window
 * needs it in place before it is shown.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/ui/window.h"
#include "testkit/sandboxes.h"
#include "ui_fixture.h"

namespace plat::ui {
namespace {

using testkit::UiTest;
using WindowTest = UiTest;

// Set while a WindowHooks test runs and null otherwise; the hooks write through it without
// checking.
std::vector<std::string>* g_log = nullptr;

// A source that finishes loading when the test says so.
class ManualSource : public IUISource {
 public:
  bool loaded() const override { return loaded_; }
  void Load(std::function<void()> done) override {
    g_log->push_back("load");
    done_ = std::move(done);
  }
  void Finish() {
    // Set before the callback, so that whoever asks loaded() from inside it already gets true.
    loaded_ = true;
    if (done_) done_();
  }

 private:
  bool loaded_ = false;
  std::function<void()> done_;
};

class LoggingWindow : public Window {
 protected:
  void OnInit() override {
    g_log->push_back("init");
    SetContentPane(std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel")));
  }
  void OnShown() override { g_log->push_back("shown"); }
  // The second wording makes a comparison fail if the content was let go before the hook ran.
  void OnHide() override { g_log->push_back(contentPane() ? "hide" : "hide without content"); }
  void DoShowAnimation() override {
    g_log->push_back("showAnimation");
    Window::DoShowAnimation();
  }
  void DoHideAnimation() override {
    g_log->push_back("hideAnimation");
    Window::DoHideAnimation();
  }
};

class WindowHooks : public WindowTest {
 protected:
  WindowHooks() { g_log = &log; }
  ~WindowHooks() override {
    // Windows still on the root must leave first: their OnHide writes to g_log, which is null
    // after the next line.
    root().RemoveChildren(true);
    g_log = nullptr;
  }
  std::vector<std::string> log;
};

TEST_F(WindowHooks, FirstShowLoadsSourcesThenInitsThenAnimates) {
  auto w = std::make_shared<LoggingWindow>();
  auto source = std::make_shared<ManualSource>();
  w->AddUISource(source);
  w->Show();
  EXPECT_EQ(log, std::vector<std::string>{"load"}) << "nothing runs before the sources are in";
  // While its source loads, the window is already on the stage but has no content: showing and
  // inited are separate states.
  EXPECT_TRUE(w->isShowing());
  EXPECT_FALSE(w->inited());
  source->Finish();
  EXPECT_EQ(log, (std::vector<std::string>{"load", "init", "showAnimation", "shown"}));
  ASSERT_NE(w->contentPane(), nullptr);
  EXPECT_FLOAT_EQ(w->width(), 400) << "the window takes its content's size";

  log.clear();
  w->Hide();
  EXPECT_EQ(log, (std::vector<std::string>{"hideAnimation", "hide"}));
  EXPECT_FALSE(w->isShowing());
  log.clear();
  w->Show();
  EXPECT_EQ(log, (std::vector<std::string>{"showAnimation", "shown"})) << "no second load or init";
}

TEST_F(WindowHooks, HideImmediatelyCanDisposeAndHideDoesNothingWhenNotShowing) {
  auto w = std::make_shared<LoggingWindow>();
  w->Hide();
  EXPECT_TRUE(log.empty());
  w->Show();
  log.clear();
  w->HideImmediately(true);
  // No hideAnimation here: the immediate way skips it but still runs OnHide.
  EXPECT_EQ(log, std::vector<std::string>{"hide"});
  EXPECT_TRUE(w->isDisposed());
  EXPECT_EQ(root().numChildren(), 0);
}

TEST_F(WindowHooks, DisposingAShowingWindowHidesItWhileItsContentIsThere) {
  auto w = std::make_shared<LoggingWindow>();
  w->Show();
  log.clear();
  w->Dispose();
  EXPECT_EQ(log, std::vector<std::string>{"hide"});
  EXPECT_TRUE(w->isDisposed());
  EXPECT_EQ(root().numChildren(), 0);
}

// Closing a window for good: its OnHide disposes it, however it left the stage.
class SelfDisposingWindow : public Window {
 public:
  int hides = 0;

 protected:
  void OnHide() override {
    ++hides;
    // When Dispose is what took the window off the stage, this is a call from inside the first
    // one; it must not run OnHide again, hence the count of 1 below.
    Dispose();
  }
};

TEST_F(WindowTest, AWindowMayDisposeItselfWhenItLeavesTheStage) {
  // These pointers keep both windows alive after they leave the root, so their state can still be
  // read.
  auto hidden = std::make_shared<SelfDisposingWindow>(), disposed = std::make_shared<SelfDisposingWindow>();
  for (auto& w : {hidden, disposed}) {
    w->SetContentPane(std::static_pointer_cast<GComponent>(UIPackage::CreateObject("TestKit", "Panel")));
    w->Show();
  }
  hidden->Hide();
  disposed->Dispose();
  for (auto& w : {hidden, disposed}) {
    EXPECT_EQ(w->hides, 1);
    EXPECT_TRUE(w->isDisposed());
    EXPECT_EQ(w->contentPane(), nullptr);
  }
  EXPECT_EQ(root().numChildren(), 0);
}

TEST_F(WindowTest, AWindowNotMadeWithMakeSharedIsRefusedWithAnError) {
  std::vector<std::string> errors;
  int sub = Log::Subscribe([&](LogLevel level, const std::string& m) {
    if (level == LogLevel::Error) errors.push_back(m);
  });
  // On the stack no shared_ptr owns the window, so there is none for the root to hold.
  Window w;
  w.name = "Lonely";
  w.Show();
  // Comes before the ASSERT, which may return early: the subscriber refers to the local errors
  // list and must not outlive it.
  Log::Unsubscribe(sub);
  EXPECT_FALSE(w.isShowing());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("@GRoot can't show window Lonely"), std::string::npos) << errors[0];
}

TEST_F(WindowHooks, PackageSourcesLoadThroughTheResources) {
  testkit::PackagedFolder dir;
  dir.Write("UI/Extra.xml", R"(<package id="extra001" name="Extra"><component id="c" name="Pane" width="10" height="10"/></package>)");
  auto w = std::make_shared<LoggingWindow>();
  w->AddUISource(std::make_shared<PackageSource>("UI/Extra"));
  w->Show();
  EXPECT_NE(UIPackage::GetByName("Extra"), nullptr);
  // PackageSource writes nothing to the log, so init is the first word. It is there without a
  // frame having run, so the load finished within Show.
  EXPECT_EQ(log.front(), "init");
}

class CountingWindow : public Window {
 public:
  int updates = 0;
  void OnUpdate() override { ++updates; }
};

TEST_F(WindowTest, ShownWindowsUpdateEveryFrame) {
  auto w = std::make_shared<CountingWindow>();
  w->Show();
  Frames(3);
  w->HideImmediately();
  Frames(2);
  // The three frames on the stage count, the two after hiding don't, and Show itself adds none.
  EXPECT_EQ(w->updates, 3);
}

TEST_F(WindowTest, StackingQueriesAndFrame) {
  auto a = std::make_shared<Window>(), b = std::make_shared<Window>();
  auto pane = std::make_shared<GComponent>();
  auto frame = std::make_shared<GComponent>();
  frame->name = "frame";
  pane->AddChild(frame);
  a->SetContentPane(pane);
  EXPECT_EQ(a->frame(), frame.get());
  a->Show();
  b->Show();
  EXPECT_TRUE(b->isTop());
  EXPECT_FALSE(a->isTop());
  a->BringToFront();
  EXPECT_EQ(root().topWindow(), a.get());
  EXPECT_EQ(root().GetChildAt(0), b.get());
  auto marker = std::make_shared<GComponent>();
  // From the bottom the root held b, a; now it holds marker, b, a.
  root().AddChildAt(marker, 0);
  EXPECT_EQ(root().GetChildAt(0), marker.get());
  EXPECT_EQ(root().numChildren(), 3);
}

}  // namespace
}  // namespace plat::ui
