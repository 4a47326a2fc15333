/*
 * Follows windows through the manager's life cycle: registered, opening, opened, closing and then
 * either hidden or disposed. The manager keeps static lists of ids for the opening, opened and
 * closing stages, plus the living instances by uuid, and the tests compare those lists with what
 * the windows themselves report. An id in the opening or closing stage refuses further opens and
 * closes with a warning. Packages come from the resources here, so an open finishes inside the
 * call, and a close does too unless a fade delays it.
 */
#include <string>
#include <vector>

#include "framework_fixture.h"

namespace tangent {
using namespace testkit;  // the window framework's fixtures

namespace {

using Ids = std::vector<WindowId>;

class WindowManagerTest : public FrameworkTest {
 protected:
  WindowManagerTest() { RegisterThree(); }
};

TEST_F(WindowManagerTest, OpenCompletesInsideTheCallAndASecondOpenIsRefused) {
  int opened = 0;
  WindowManager::Open(WindowId::LOST, [&] { ++opened; });
  EXPECT_EQ(opened, 1) << "packages from the resources open the window inside the call";
  EXPECT_EQ(WindowManager::_lstOpenedWindow(), Ids{WindowId::LOST});
  EXPECT_TRUE(WindowManager::_lstOpeningWindow().empty());
  auto first = WindowManager::GetWindow(WindowId::LOST);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isShowing());
  EXPECT_EQ(first->uuid.size(), 32u);

  WindowManager::Open(WindowId::LOST, [&] { ++opened; });
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager window has added into stage LOST"));
  // The callback of a refused open is not run, so the count stays at 1.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(WindowManager::GetWindows(WindowId::LOST).size(), 1u) << "an open window is not duplicated";
}

TEST_F(WindowManagerTest, UnregisteredIdsAndSecondRegistrationsAreRefused) {
  // CONFIRM has no registration in this test. The open is refused before any instance is made.
  WindowManager::Open(WindowId::CONFIRM);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager unregister CONFIRM"));
  EXPECT_TRUE(WindowManager::InstancedUuids().empty());
  EXPECT_EQ(WindowManager::GetWindowInfo(WindowId::CONFIRM), nullptr);

  // Differs from the first registration in package, class and multiOpen, so the checks below would
  // notice if even one of them were overwritten.
  WindowManager::Register(WindowId::LOST, "Beta", NoBinder(), FrameOf("Beta"), WindowOf<TestWindow<9>>(), true);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager registered LOST"));
  const WindowInfo* info = WindowManager::GetWindowInfo(WindowId::LOST);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->packageName, "Alpha") << "the first registration stays";
  EXPECT_FALSE(info->multiOpen);
  EXPECT_EQ(WindowManager::GetWindowInfo(typeid(TestWindow<2>))->windowId, WindowId::WIN);
  // The refused registration must not leave its class in the lookup by type either.
  EXPECT_EQ(WindowManager::GetWindowInfo(typeid(TestWindow<9>)), nullptr);
}

TEST_F(WindowManagerTest, ClosingWhatIsNotOpenDoesNothing) {
  WindowManager::Close(WindowId::WIN);
  // Has the 32 characters of a real uuid but belongs to no window. Both kinds of Close ignore an
  // unknown target without a warning.
  WindowManager::Close(std::string("0123456789abcdef0123456789abcdef"));
  EXPECT_TRUE(log.AtLeast(plat::LogLevel::Warning).empty());
  EXPECT_TRUE(WindowManager::_lstClosingWindow().empty());
}

// Opens and closes asked for from the window's own hooks, while its id is opening or closing.
TEST_F(WindowManagerTest, ReentrantOpensAndClosesAreRefusedWithTheirWarnings) {
  // OnInit runs while LOST is still in the opening list, and the window already has its uuid, so
  // both calls find the id and are refused.
  hooks.onInit = [](WindowExtend& w) {
    WindowManager::Open(WindowId::LOST);
    WindowManager::Close(w.uuid);
  };
  // OnHide runs while LOST is in the closing list, so the same two calls now meet the closing
  // checks instead.
  hooks.onHide = [](WindowExtend& w) {
    WindowManager::Open(WindowId::LOST);
    WindowManager::Close(w.uuid);
  };
  WindowManager::Open(WindowId::LOST);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager can't open opening window LOST"));
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager can't close opening window LOST"));
  EXPECT_EQ(WindowManager::_lstOpenedWindow(), Ids{WindowId::LOST}) << "the refused calls changed nothing";

  WindowManager::Close(WindowId::LOST);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager can't open closing window LOST"));
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowManager can't close closing window LOST"));
  EXPECT_TRUE(WindowManager::_lstOpenedWindow().empty());
  EXPECT_TRUE(WindowManager::_lstClosingWindow().empty());
  EXPECT_TRUE(WindowManager::InstancedUuids().empty());
  // One OnInit in total shows that none of the refused opens built another window.
  EXPECT_EQ(hooks.inits, 1);
}

TEST_F(WindowManagerTest, AHideOnlyCloseKeepsTheInstanceForTheNextOpen) {
  WindowManager::Open(WindowId::WIN);
  auto w = WindowManager::GetWindow(WindowId::WIN);
  std::string uuid = w->uuid;
  // The second argument asks for hiding only: the window leaves the screen but keeps its instance,
  // uuid and place in the opened list.
  WindowManager::Close(uuid, true);
  EXPECT_FALSE(w->isShowing());
  EXPECT_FALSE(w->isDisposed());
  EXPECT_EQ(WindowManager::_lstOpenedWindow(), Ids{WindowId::WIN}) << "a hidden window stays opened";

  int reopened = 0;
  // Opening a hidden window shows the old instance again. The callback still runs, and the id must
  // leave the opening list as it does for a new window.
  WindowManager::Open(WindowId::WIN, [&] { ++reopened; });
  EXPECT_EQ(reopened, 1);
  EXPECT_EQ(WindowManager::GetWindow(WindowId::WIN)->uuid, uuid);
  EXPECT_TRUE(w->isShowing());
  EXPECT_EQ(hooks.inits, 1) << "no second OnInit";
  EXPECT_TRUE(WindowManager::_lstOpeningWindow().empty());

  // Hidden again, then closed for good while hidden: the close still finishes.
  WindowManager::Close(uuid, true);
  // The window is already hidden, so this close has no visible window to hide. It must still
  // dispose the instance and clear both lists, or the id would stay stuck in closing.
  WindowManager::Close(uuid, false);
  EXPECT_TRUE(w->isDisposed());
  EXPECT_TRUE(WindowManager::_lstClosingWindow().empty());
  EXPECT_TRUE(WindowManager::_lstOpenedWindow().empty());
  WindowManager::Open(WindowId::WIN);
  EXPECT_NE(WindowManager::GetWindow(WindowId::WIN)->uuid, uuid) << "a closed window comes back new";
}

// A multi-open window cannot stay hidden: the hide-only close is refused with an error and the
// window disposed, so it is no longer among the living instances of its id.
TEST_F(WindowManagerTest, AMultiOpenWindowClosedHideOnlyIsDisposedAndNoLongerListed) {
  // The last argument allows several instances of one id, so each Open below adds a window instead
  // of being refused.
  WindowManager::Register(WindowId::CONFIRM, "Gamma", NoBinder(), FrameOf("Gamma"), WindowOf<TestWindow<5>>(), true);
  WindowManager::Open(WindowId::CONFIRM);
  WindowManager::Open(WindowId::CONFIRM);
  // A copy of the uuids taken before the close, so both can still be looked up afterwards.
  const std::vector<std::string> both = WindowManager::GetWindows(WindowId::CONFIRM);
  ASSERT_EQ(both.size(), 2u);
  auto first = WindowManager::GetWindow(both[0]);
  WindowManager::Close(both[0], true);
  EXPECT_TRUE(log.Has(plat::LogLevel::Error, "@WindowExtend multi open window must be dispose when close!"));
  EXPECT_TRUE(first->isDisposed());
  // Only the closed instance goes. The other one, with the same id, stays open and listed.
  EXPECT_EQ(WindowManager::GetWindows(WindowId::CONFIRM), std::vector<std::string>{both[1]});
  EXPECT_EQ(WindowManager::GetWindow(both[0]), nullptr);
  EXPECT_EQ(WindowManager::InstancedUuids().size(), 1u);
}

TEST_F(WindowManagerTest, CloseAllWindowClosesEveryWindowOrAllButOne) {
  WindowManager::Open(WindowId::FULL_ROOT);
  WindowManager::Open(WindowId::LOST);
  WindowManager::Open(WindowId::WIN);
  // LOST and WIN go while FULL_ROOT keeps both its instance and its entry in the opened list.
  WindowManager::CloseAllWindowWithout(WindowId::FULL_ROOT);
  EXPECT_EQ(WindowManager::InstancedUuids().size(), 1u);
  EXPECT_NE(WindowManager::GetWindow(WindowId::FULL_ROOT), nullptr);
  EXPECT_EQ(WindowManager::_lstOpenedWindow(), Ids{WindowId::FULL_ROOT});

  WindowManager::Open(WindowId::LOST);
  WindowManager::CloseAllWindow();
  EXPECT_TRUE(WindowManager::InstancedUuids().empty());
  EXPECT_TRUE(WindowManager::_lstOpenedWindow().empty());
  // Closed windows must also leave the stage, not just the manager's lists.
  EXPECT_EQ(plat::ui::GRoot::inst().numChildren(), 0);
}

TEST_F(WindowManagerTest, AWindowWhosePackageIsMissingOpensOnceThePackageIsThere) {
  // Registering does not need the package; the missing file matters only at the open.
  WindowManager::Register(WindowId::INFO_TIP, "Absent", NoBinder(), FrameOf("Absent"), WindowOf<TestWindow<4>>(), false);
  WindowManager::Open(WindowId::INFO_TIP);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "UI/Absent")) << "the error names the package's path";
  EXPECT_EQ(WindowManager::GetWindow(WindowId::INFO_TIP), nullptr);
  // An id left in the opening list would make the later open fail with the opening warning, even
  // with the package in place.
  EXPECT_FALSE(WindowManager::IsOpening(WindowId::INFO_TIP)) << "nothing stays opening";

  dir.Write("UI/Absent.xml", FramePackage("tsabsent", "Absent"));
  // Drops the expected warning from the first attempt, so the check below sees only the second
  // one.
  log.Clear();
  WindowManager::Open(WindowId::INFO_TIP);
  EXPECT_TRUE(log.AtLeast(plat::LogLevel::Warning).empty()) << log.AtLeast(plat::LogLevel::Warning).front();
  EXPECT_TRUE(Visible(WindowId::INFO_TIP));
}

TEST_F(WindowManagerTest, LayoutAndAnimationValuesOutOfRangeAreWarnedAbout) {
  hooks.onInit = [](WindowExtend&) {};
  // Sets its values in the constructor, so they are in place before the manager lays out and shows
  // the window. The casts produce numbers that the animation code does not handle, and these
  // appear as 9 and 8 in the warnings.
  struct Odd : TestWindow<5> {
    Odd() {
      fitType = FitScreen::None;
      fadeInType = static_cast<FadeInType>(9);
      fadeOutType = static_cast<FadeOutType>(8);
    }
  };
  WindowManager::Register(WindowId::EVALUATE, "Alpha", NoBinder(), FrameOf("Alpha"), WindowOf<Odd>(), false);
  WindowManager::Open(WindowId::EVALUATE);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowExtend unhandle fitType None"));
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowExtend->DoShowAnimation un handele FadeInType:9"));
  // The fade-out value is looked at only when the window hides, so its warning cannot appear
  // before this close.
  WindowManager::Close(WindowId::EVALUATE);
  EXPECT_TRUE(log.Has(plat::LogLevel::Warning, "@WindowExtend->DoHideAnimation un handele fadeOutType:8"));
  Frames(30);  // the fade still runs and finishes the close
  EXPECT_TRUE(WindowManager::InstancedUuids().empty());
}

TEST_F(WindowManagerTest, AModalLayerCoversTheScreenBehindTheWindowAndItsClickCloses) {
  // A centred window with a modal layer that closes it on a click. Each local window type uses its
  // own TestWindow number, which keeps the types distinct for the manager's lookup by type.
  struct Modal : TestWindow<6> {
    Modal() {
      fitType = FitScreen::Center;
      useModal = true;
      modalAlpha = 0.4f;
      closeWhenClickModal = true;
    }
  };
  WindowManager::Register(WindowId::CONTACT_US, "Alpha", NoBinder(), FrameOf("Alpha"), WindowOf<Modal>(), false);
  WindowManager::Open(WindowId::CONTACT_US);
  auto w = WindowManager::GetWindow(WindowId::CONTACT_US);
  auto* layer = w->modalLayer();
  ASSERT_NE(layer, nullptr);
  // Index 0 is drawn first, which puts the layer behind the window's other children.
  EXPECT_EQ(w->GetChildIndex(*layer), 0);
  EXPECT_EQ(layer->name, "ModalLayer");
  EXPECT_FLOAT_EQ(layer->color.a, 0.4f);
  plat::ui::GRoot& root = plat::ui::GRoot::inst();
  EXPECT_FLOAT_EQ(layer->width(), root.width());
  // The layer is a child of the window, so it has to undo the window's centring. Without scaling,
  // a window at x 100 needs its layer at x -100 to start at the screen's left edge.
  plat::Vec2 topLeft = layer->LocalToGlobal({0, 0});
  EXPECT_NEAR(topLeft.x, 0, 0.01);
  EXPECT_NEAR(topLeft.y, 0, 0.01);
  plat::ui::EventContext click;
  // Runs the click handler directly with a blank event. No fade delays the close, so the window is
  // gone when the call returns.
  layer->onClick(click);
  EXPECT_EQ(WindowManager::GetWindow(WindowId::CONTACT_US), nullptr);
}

// Escape affects a window only if it is on top and has closeWhenEscape set. RESTART has it set
// from the start but is first covered by WIN.
TEST_F(WindowManagerTest, EscapeClosesTheTopWindowThatAsksForIt) {
  struct Escapable : TestWindow<7> {
    Escapable() { closeWhenEscape = true; }
  };
  WindowManager::Register(WindowId::RESTART, "Alpha", NoBinder(), FrameOf("Alpha"), WindowOf<Escapable>(), false);
  WindowManager::Open(WindowId::RESTART);
  WindowManager::Open(WindowId::WIN);
  engine().input().KeyDown(plat::Keys::Escape);
  // The key press takes effect when a frame runs, not at the KeyDown call.
  Frames(1);
  // Released so that the second KeyDown counts as a new press.
  engine().input().KeyUp(plat::Keys::Escape);
  EXPECT_NE(WindowManager::GetWindow(WindowId::RESTART), nullptr) << "not the top window";
  WindowManager::Close(WindowId::WIN);
  // Stops the test if RESTART is not on top by now, because the second press would then prove
  // nothing.
  ASSERT_EQ(plat::ui::GRoot::inst().topWindow(), WindowManager::GetWindow(WindowId::RESTART).get());
  engine().input().KeyDown(plat::Keys::Escape);
  Frames(1);
  EXPECT_EQ(WindowManager::GetWindow(WindowId::RESTART), nullptr);
}

}  // namespace
}  // namespace tangent
