/*
 * Drives the window manager with full-screen windows and checks which of them the stacker leaves
 * visible, which screen names it reports and how much height it gives them. Opens and closes reach
 * the stacker through two events that the fixture hooks up, so most tests only call the manager
 * and then look at visibility. Closing through the window itself uncovers the next window at once,
 * while closing by id waits until the closed window is disposed.
 */
#include <string>
#include <vector>

#include "framework_fixture.h"

namespace tangent {
using namespace testkit;  // the window framework's fixtures

namespace {

using Names = std::vector<std::string>;

class StackerTest : public FrameworkTest {
 protected:
  StackerTest() {
    RegisterThree();
    // These hooks have to be in place before the first window opens, because the stacker learns of
    // opens and closes through them.
    WindowExtend::calleeWindowOpen().Add(&UIStacker::OnWindowOpen);
    WindowExtend::calleeWindowClose().Add(&UIStacker::OnWindowClose);
  }
  // LOST at the bottom, WIN, SETTING on top; SETTING fades out so that its hide takes time.
  void OpenThree() {
    WindowManager::Open(WindowId::LOST);
    WindowManager::Open(WindowId::WIN);
    WindowManager::Open(WindowId::SETTING);
    // Set after the open, so only the later close fades.
    WindowManager::GetWindow(WindowId::SETTING)->fadeOutType = FadeOutType::AlphaOut;
  }
};

TEST_F(StackerTest, OnlyTheTopFullScreenWindowShows) {
  OpenThree();
  EXPECT_FALSE(Visible(WindowId::LOST));
  EXPECT_FALSE(Visible(WindowId::WIN));
  EXPECT_TRUE(Visible(WindowId::SETTING));
}

TEST_F(StackerTest, ItsOwnCloseUncoversTheWindowBelowAtOnce) {
  OpenThree();
  auto top = WindowManager::GetWindow(WindowId::SETTING);
  std::static_pointer_cast<OcclusionFullWinExtend>(top)->Close();
  EXPECT_TRUE(top->isShowing()) << "still fading out";
  EXPECT_TRUE(Visible(WindowId::WIN));
  // LOST stays hidden because WIN is now the top full-screen window and covers it.
  EXPECT_FALSE(Visible(WindowId::LOST));
  Frames(30);
  EXPECT_TRUE(top->isDisposed());
  EXPECT_TRUE(Visible(WindowId::WIN));
  // Checked again after the disposal, which must not uncover a second window: WIN shows and LOST
  // stays covered, as before.
  EXPECT_FALSE(Visible(WindowId::LOST));
}

TEST_F(StackerTest, ACloseByIdUncoversTheWindowBelowOnceTheTopIsDisposed) {
  OpenThree();
  auto top = WindowManager::GetWindow(WindowId::SETTING);
  WindowManager::Close(WindowId::SETTING);
  EXPECT_TRUE(top->isShowing());
  EXPECT_FALSE(Visible(WindowId::WIN)) << "still covered while the top one fades";
  Frames(30);
  EXPECT_TRUE(top->isDisposed());
  EXPECT_TRUE(Visible(WindowId::WIN));
  EXPECT_FALSE(Visible(WindowId::LOST));
}

TEST_F(StackerTest, AWindowBackFromAHideOnlyCloseCoversTheOthersAgain) {
  OpenThree();
  auto top = std::static_pointer_cast<OcclusionFullWinExtend>(WindowManager::GetWindow(WindowId::SETTING));
  // Drops the fade set in OpenThree, so the hide does not take time.
  top->fadeOutType = FadeOutType::None;
  top->Close(true);
  EXPECT_TRUE(Visible(WindowId::WIN));
  WindowManager::Open(WindowId::SETTING);
  EXPECT_EQ(WindowManager::GetWindow(WindowId::SETTING), top);
  EXPECT_TRUE(Visible(WindowId::SETTING));
  EXPECT_FALSE(Visible(WindowId::WIN));
  EXPECT_FALSE(Visible(WindowId::LOST));
}

TEST_F(StackerTest, ThePlainRootWindowIsNeverOccluded) {
  WindowManager::Open(WindowId::FULL_ROOT);
  WindowManager::Open(WindowId::LOST);
  EXPECT_TRUE(Visible(WindowId::FULL_ROOT));
  // The pass with true hides even LOST, the only occluding window open, which shows that FULL_ROOT
  // is left out of it altogether.
  UIStacker::OcclusionFullWinUpdate(true);
  EXPECT_TRUE(Visible(WindowId::FULL_ROOT));
  EXPECT_FALSE(Visible(WindowId::LOST));
}

TEST_F(StackerTest, EachScreenNameIsReportedOnce) {
  WindowManager::Open(WindowId::LOST);
  WindowManager::Open(WindowId::WIN);
  UIStacker::UpdateActiveState();  // unchanged: not reported again
  WindowManager::Close(WindowId::WIN);
  WindowManager::Close(WindowId::LOST);
  // Once means once per change, so a name can come back: LOST opens, WIN opens over it, WIN closes
  // and LOST is on top again, then nothing is left. The repeated update adds no entry.
  EXPECT_EQ(screens, (Names{"WIN_LOST", "WIN_WIN", "WIN_LOST", "STATE_NONE"}));
  EXPECT_EQ(UIStacker::_CurActiveState(), "STATE_NONE");
}

TEST_F(StackerTest, FullScreenWindowsThatAdaptKeepClearOfTheBannerStrip) {
  struct Adapting : TestWindow<8> {
    Adapting() { _ignoreAdapt = false; }
  };
  WindowManager::Register(WindowId::INFO_TIP, "Alpha", NoBinder(), FrameOf("Alpha"), WindowOf<Adapting>(), false);
  WindowManager::Open(WindowId::INFO_TIP);
  WindowManager::Open(WindowId::WIN);
  plat::ui::GRoot& root = plat::ui::GRoot::inst();
  OcclusionFullWinExtend::FixBottomHeight() = 70;
  // The strip height changes after both windows are open, so it is this pass that must bring it to
  // them: INFO_TIP loses 70 and WIN keeps the full height.
  UIStacker::AdaptWinValidateSize();
  EXPECT_FLOAT_EQ(WindowManager::GetWindow(WindowId::INFO_TIP)->height(), root.height() - 70);
  EXPECT_FLOAT_EQ(WindowManager::GetWindow(WindowId::WIN)->height(), root.height()) << "ignores the strip";
}

}  // namespace
}  // namespace tangent
