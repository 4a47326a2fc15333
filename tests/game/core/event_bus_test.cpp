/*
 * Compares the two event tables: Message, which is static and shared by the whole program, and
 * ModelBase, which keeps listeners per object. Both call listeners in the order they were added,
 * and a listener that throws ends that send with a logged error. They differ on duplicates:
 * Message keeps each one, ModelBase moves the listener to the end. Listeners here refer to local
 * variables, so the Message tests remove what they add before they return.
 */
#include "game/core/message.h"
#include "game/core/model_base.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "testkit/sandboxes.h"

namespace tangent {
namespace {

// Ids of their own, so these tests share nothing with the game's listeners.
enum class BusTest { PING = 0, PONG = 1 };
// Has the same name and number as BusTest::PING, so only the enumeration type can tell the two ids
// apart.
enum class OtherTest { PING = 0 };

// Logs the order of calls by name. Its listeners hold a pointer to the recorder, so it must
// outlive any send that can reach them.
struct Recorder {
  std::vector<std::string> calls;
  EventListener Named(std::string name) {
    return EventListener([this, name](const std::any&) { calls.push_back(name); });
  }
};

TEST(Message, DuplicatesRunTwiceAndOneRemovalLeavesOne) {
  Recorder r;
  auto a = r.Named("a");
  Message::AddListener(BusTest::PING, a);
  Message::AddListener(BusTest::PING, a);
  Message::Send(BusTest::PING);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a", "a"}));
  // Takes away one of the two registrations, so the next send still calls the listener once.
  Message::RemoveListener(BusTest::PING, a);
  r.calls.clear();
  Message::Send(BusTest::PING);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"a"}));
  Message::RemoveListener(BusTest::PING, a);
  EXPECT_EQ(Message::ListenerCount(BusTest::PING), 0u);
  r.calls.clear();
  Message::Send(BusTest::PING);
  Message::RemoveListener(BusTest::PING, a);  // nothing left: nothing happens
  EXPECT_TRUE(r.calls.empty());
}

TEST(ModelBase, ReAddingMovesToTheEndAndRunsOnce) {
  Recorder r;
  ModelBase model;
  auto a = r.Named("a"), b = r.Named("b");
  model.AddListener(BusTest::PING, a);
  model.AddListener(BusTest::PING, b);
  // The list goes from a, b to b, a: the old place of a is given up, so a runs once and last.
  model.AddListener(BusTest::PING, a);
  model.SendEvent(BusTest::PING);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"b", "a"}));
  model.RemoveListener(BusTest::PING, a);
  r.calls.clear();
  model.SendEvent(BusTest::PING);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"b"}));
  // Drops the listeners still attached, here b, and a later send is harmless.
  model.Dispose();
  r.calls.clear();
  model.SendEvent(BusTest::PING);
  EXPECT_TRUE(r.calls.empty());
}

TEST(Message, IdsOfDifferentEnumerationsNeverMatch) {
  Recorder r;
  auto a = r.Named("bus"), b = r.Named("other"), c = r.Named("msg");
  Message::AddListener(BusTest::PING, a);
  Message::AddListener(OtherTest::PING, b);
  // Three listeners now sit under ids numbered 0 in three enumerations; the send below must reach
  // only "other".
  Message::AddListener(MsgType::GAME_SCENE_LOADED, c);  // also 0
  Message::Send(OtherTest::PING);
  EXPECT_EQ(r.calls, (std::vector<std::string>{"other"}));
  Message::RemoveListener(BusTest::PING, a);
  Message::RemoveListener(OtherTest::PING, b);
  Message::RemoveListener(MsgType::GAME_SCENE_LOADED, c);
}

TEST(Message, ParameterReachesListenersAndChangesDuringASendWaitForTheNext) {
  std::vector<std::string> calls;
  EventListener late = [&](const std::any&) { calls.push_back("late"); };
  EventListener first = [&](const std::any& p) {
    calls.push_back(std::any_cast<bool>(p) ? "first:true" : "first:false");
    // Adds to the table while it is being sent. The running send does not call the new listener,
    // so the first round records only "first:true".
    Message::AddListener(BusTest::PONG, late);
  };
  Message::AddListener(BusTest::PONG, first);
  Message::Send(BusTest::PONG, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:true"}));
  Message::RemoveListener(BusTest::PONG, first);
  // By now "first" is removed and "late" is attached, so this send adds just "late" to the record.
  Message::Send(BusTest::PONG, false);
  EXPECT_EQ(calls, (std::vector<std::string>{"first:true", "late"}));
  Message::RemoveListener(BusTest::PONG, late);
}

TEST(EventTables, FailingListenerStopsTheSendAndIsLoggedInsteadOfReachingTheSender) {
  testkit::LogRecorder log;
  int after = 0;
  EventListener failing = [](const std::any&) { throw std::runtime_error("listener failed"); };
  EventListener counting = [&](const std::any&) { ++after; };

  ModelBase model;
  model.AddListener(BusTest::PING, failing);
  // Added after the failing listener on purpose: the counter stays at 0 only if the send stops at
  // the throw.
  model.AddListener(BusTest::PING, counting);
  EXPECT_NO_THROW(model.SendEvent(BusTest::PING));
  EXPECT_EQ(after, 0) << "the listeners after the failing one are not called";
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "@ModelBase"), 1);

  Message::AddListener(MsgType::GAME_DATA_RESET, failing);
  Message::AddListener(MsgType::GAME_DATA_RESET, counting);
  EXPECT_NO_THROW(Message::Send(MsgType::GAME_DATA_RESET));
  EXPECT_EQ(after, 0);
  // The log line gives the message by name and includes the text of the exception.
  EXPECT_EQ(log.Count(plat::LogLevel::Error, "@Message a listener of GAME_DATA_RESET failed: listener failed"), 1);
  Message::RemoveListener(MsgType::GAME_DATA_RESET, failing);
  // The earlier failure did not remove the counting listener, so it is called now and the counter
  // reaches 1.
  Message::Send(MsgType::GAME_DATA_RESET);
  EXPECT_EQ(after, 1) << "the send goes on as usual once the failing listener is gone";
  Message::RemoveListener(MsgType::GAME_DATA_RESET, counting);
}

// Pins single values across the enumeration, so an entry inserted or removed before one of them
// without explicit numbering shows up here.
TEST(MsgType, KeepsTheNumbersOfTheSharedVocabulary) {
  EXPECT_EQ(static_cast<int>(MsgType::LOBBY_MAIN_OPEN), 16);
  EXPECT_EQ(static_cast<int>(MsgType::LOBBY_THIRD_INIT_COMPLETE), 33);
  EXPECT_EQ(static_cast<int>(MsgType::REWARD_ROULETTE_COUNT), 40);
  EXPECT_EQ(static_cast<int>(MsgType::AD_VIDEO_STATE_CHANGE), 68);
  EXPECT_EQ(static_cast<int>(MsgType::HOUSE_ROOM_UNLOCK_ANM_END), 83);
  EXPECT_STREQ(MsgTypeName(MsgType::LOBBY_MAIN_OPEN), "LOBBY_MAIN_OPEN");
  // A number with no named entry still gives readable text, made from the type name and the
  // number.
  EXPECT_STREQ(MsgTypeName(static_cast<MsgType>(15)), "MsgType(15)");
}

}  // namespace
}  // namespace tangent
