// Notification clicks: the picture a click names, through the bridge's main-thread channel.
#include <gtest/gtest.h>

#include "testkit/sandboxes.h"
#include "game/core/global_def.h"
#include "game/diagnostics/clog.h"
#include "game/services/notification_manager.h"
#include "game/services/third_event.h"
#include "game/services/third_sdk.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

using ThirdSdk::THIRD_EVENT_TYPE;
using ThirdSdk::UTNotifyData;

// Sends click events through ThirdEvent and checks what NotificationManager leaves behind: the
// target in GlobalDef::Picture4NtfyClick, the FromClick flag and the log lines. The fixture gives
// the channel a runner that calls the action in place, so Click returns with the listener's work
// done and no frames are needed before the checks. The tests call Init first, because that is what
// registers the click listener.
class NotificationManagerTest : public testkit::EngineTest {
 protected:
  NotificationManagerTest() {
    CLog::FireLog = true;
    // Events run as soon as they are sent: the channel's ordering is tested with the bridge.
    ThirdSdk::ThirdEvent::inst().Init([](std::function<void()> action) { action(); });
  }
  static void Click(std::any payload) { ThirdSdk::ThirdEvent::inst().SendEvent(THIRD_EVENT_TYPE::TET_NOTIFICATIONS_CLICK, std::move(payload)); }
  testkit::LogRecorder log;
};

TEST_F(NotificationManagerTest, ClickWithAPictureIdOpensThatPicture) {
  NotificationManager::inst().Init();
  Click(UTNotifyData{7, {{"picture_id", "12"}}});
  EXPECT_EQ(GlobalDef::Picture4NtfyClick, 12);
  EXPECT_TRUE(NotificationManager::inst().FromClick);
  EXPECT_EQ(log.Count(plat::LogLevel::Info, "OnNotificationClick Fire 7"), 1);
  EXPECT_EQ(log.Count(plat::LogLevel::Info, "OnNotificationClick Fire With Content 12"), 1);
}

TEST_F(NotificationManagerTest, ClickWithoutPayloadOnlySaysSo) {
  NotificationManager::inst().Init();
  // The braces make an empty std::any, so there is no payload at all, which differs from a
  // UTNotifyData whose map lacks the key.
  Click({});
  EXPECT_EQ(log.Of(plat::LogLevel::Info), std::vector<std::string>{"OnNotificationClick Fire No Data"});
  EXPECT_FALSE(NotificationManager::inst().FromClick);
  EXPECT_EQ(GlobalDef::Picture4NtfyClick, -1);
}

TEST_F(NotificationManagerTest, PictureIdThatIsNoIntegerKeepsThePreviousTarget) {
  NotificationManager::inst().Init();
  Click(UTNotifyData{1, {{"picture_id", "12"}}});
  // Letters, trailing letters, an empty text, a leading blank, and a number beyond the 2147483647
  // of a 32-bit int are refused, and the 12 of the first click stays.
  for (const char* bad : {"twelve", "12abc", "", " 12", "99999999999"}) {
    Click(UTNotifyData{2, {{"picture_id", bad}}});
    EXPECT_EQ(GlobalDef::Picture4NtfyClick, 12) << bad;
  }
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "is not an integer"), 5);
  // A click without the key sets FromClick and leaves the target alone.
  Click(UTNotifyData{3, {{"other", "x"}}});
  EXPECT_EQ(GlobalDef::Picture4NtfyClick, 12);
}

TEST_F(NotificationManagerTest, InitListensOnceAndConfiguresTheService) {
  NotificationManager::inst().Init();
  // The second call must not add another listener, or one click would be handled and logged twice.
  NotificationManager::inst().Init();
  EXPECT_TRUE(NotificationManager::inst().hasInit);
  EXPECT_EQ(ThirdSdk::ThirdEvent::inst().ListenerCount(THIRD_EVENT_TYPE::TET_NOTIFICATIONS_CLICK), 1u);
  Click(UTNotifyData{4, {{"picture_id", "3"}}});
  EXPECT_EQ(log.Count(plat::LogLevel::Info, "OnNotificationClick Fire 4"), 1) << "one listener, one call";
}

}  // namespace
}  // namespace tangent
