// The debug console: entries, kinds, counts, filters, colours, selection, the command field,
// opening and closing, and log messages from other threads.
#include "game/diagnostics/debugger.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// Runs an action in its Update, before the console's (it is created first), as input arriving
// in that frame would.
struct Presser : plat::Component {
  // One-shot: a test sets it, and the next frame's Update runs it and then empties it.
  std::function<void()> action;
  void Update() override {
    if (action) action();
    // Emptied after the call, so a key or finger press is sent in one frame only and does not
    // repeat on the frames that follow.
    action = nullptr;
  }
};

class DebuggerTest : public testkit::EngineTest {
 protected:
  // Members are initialised in the order they are declared, so presser has to stay declared above
  // console to be created first. With the two swapped, input sent by the action would come after
  // the console's own Update in that frame.
  DebuggerTest()
      : presser(scene().CreateObject("Input").AddComponent<Presser>()),
        console(scene().CreateObject("Debugger").AddComponent<Debugger>()) {
    Frames(1);  // Start subscribes
  }
  Presser& presser;
  Debugger& console;
};

// Five log levels fold into four kinds: Exception is listed as Error and Assert as Fatal. That is
// why the count for Error is 2 while the others are 1.
TEST_F(DebuggerTest, EveryLogKindBecomesAnEntryWithItsPlace) {
  struct Case {
    plat::LogLevel level;
    const char* kind;
  } cases[] = {{plat::LogLevel::Info, "Info"}, {plat::LogLevel::Warning, "Warning"}, {plat::LogLevel::Error, "Error"},
               {plat::LogLevel::Exception, "Error"}, {plat::LogLevel::Assert, "Fatal"}};
  // No frame step follows: entries written on the main thread are in the list as soon as the call
  // returns.
  for (const Case& c : cases) plat::Log::Write(c.level, std::string("entry ") + c.kind);
  ASSERT_EQ(console.logInformations().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const LogData& d = console.logInformations()[i];
    EXPECT_EQ(d.type, cases[i].kind);
    EXPECT_EQ(d.message, std::string("entry ") + cases[i].kind);
    EXPECT_NE(d.stackTrace.find("debugger_test.cpp"), std::string::npos) << d.stackTrace;
    // Eight characters with a colon at index 2 fits a clock reading such as 12:34:56. The digits
    // differ on each run, so only the shape is checked.
    ASSERT_EQ(d.time.size(), 8u);
    EXPECT_EQ(d.time[2], ':');
  }
  EXPECT_EQ(console.Count("Info"), 1);
  EXPECT_EQ(console.Count("Warning"), 1);
  EXPECT_EQ(console.Count("Error"), 2);
  EXPECT_EQ(console.Count("Fatal"), 1);
  // Index 2 is the first Error entry. The detail text starts with the message and a blank line
  // made of CRLF pairs; rfind with position 0 tests for that prefix without fixing what comes
  // after it.
  console.Select(2);
  EXPECT_EQ(console.SelectedDetail().rfind("entry Error\r\n\r\n", 0), 0u) << console.SelectedDetail();
}

TEST_F(DebuggerTest, WarningThenErrorLeavesTheButtonRedAndClearMakesItWhite) {
  EXPECT_EQ(console.fpsColor(), Debugger::Colour::White);
  plat::Log::Warning("low memory");
  EXPECT_EQ(console.fpsColor(), Debugger::Colour::Yellow);
  plat::Log::Error("texture missing");
  plat::Log::Warning("another warning");
  EXPECT_EQ(console.fpsColor(), Debugger::Colour::Red) << "red wins over a later warning";
  // An entry is selected first so that Clear has a selection to drop; otherwise the -1 below would
  // prove nothing.
  console.Select(1);
  console.Clear();
  EXPECT_EQ(console.fpsColor(), Debugger::Colour::White);
  EXPECT_TRUE(console.logInformations().empty());
  EXPECT_EQ(console.currentLogIndex(), -1);
  EXPECT_EQ(console.SelectedDetail(), "");
  for (const char* kind : {"Info", "Warning", "Error", "Fatal"}) EXPECT_EQ(console.Count(kind), 0) << kind;
}

TEST_F(DebuggerTest, FilterHidesAKindButStillCountsIt) {
  console.SetShown("Warning", false);
  plat::Log::Info("one");
  plat::Log::Warning("two");
  plat::Log::Warning("three");
  plat::Log::Error("four");
  // The indices are positions in the full list, so the two hidden warnings at 1 and 2 leave a gap
  // instead of renumbering the error at 3.
  EXPECT_EQ(console.VisibleLogIndices(), (std::vector<int>{0, 3}));
  EXPECT_EQ(console.Count("Warning"), 2);
  console.SetShown("Warning", true);
  EXPECT_EQ(console.VisibleLogIndices().size(), 4u);
}

TEST_F(DebuggerTest, MessagesFromOtherThreadsArriveOnlyThroughTheFrameDelivery) {
  const std::size_t before = console.logInformations().size();
  std::thread worker([] {
    for (int i = 0; i < 100; ++i) plat::Log::Warning("from a worker " + std::to_string(i));
  });
  // Joining first means all 100 messages have been written before the size is read, so an
  // unchanged size shows they are waiting for a frame, not that the worker is late.
  worker.join();
  EXPECT_EQ(console.logInformations().size(), before) << "nothing touched the list off the main thread";
  Frames(1);
  ASSERT_EQ(console.logInformations().size(), before + 100);
  EXPECT_EQ(console.logInformations().back().message, "from a worker 99");
  EXPECT_EQ(console.Count("Warning"), 100);
}

TEST_F(DebuggerTest, CommandFieldGoesToTheHandlerOrSaysThereIsNoneAndEmpties) {
  testkit::LogRecorder log;
  console.currGmInstruction() = "level 3";
  console.SubmitInstruction();
  EXPECT_EQ(log.Count(plat::LogLevel::Info, Debugger::kNoCallbackMessage), 1);
  EXPECT_EQ(console.currGmInstruction(), "");
  std::vector<std::string> handled;
  console.gmInstructionHandleCallback = [&](const std::string& text) {
    handled.push_back(text);
    return true;
  };
  console.currGmInstruction() = "fps 30";
  console.SubmitInstruction();
  EXPECT_EQ(handled, std::vector<std::string>{"fps 30"});
  EXPECT_EQ(console.currGmInstruction(), "");
}

TEST_F(DebuggerTest, F1AndAThreeFingerTapOpenAndCloseAndThePagePersists) {
  // Down and up arrive within the same frame, and the console must still count this as one press.
  auto f1 = [&] {
    engine().input().KeyDown(SDLK_F1);
    engine().input().KeyUp(SDLK_F1);
  };
  auto press = [&](std::function<void()> action) {
    presser.action = std::move(action);
    Frames(1);
  };
  press(f1);
  EXPECT_TRUE(console.expansion());
  console.SetDebugType(DebugType::Quality);
  press(f1);
  EXPECT_FALSE(console.expansion());
  EXPECT_EQ(console.windowRect().width, 200);
  EXPECT_EQ(console.windowRect().height, 100);
  press([&] {
    for (int finger = 0; finger < 3; ++finger) engine().input().PointerDown({100.0f + 50 * finger, 300}, finger);
  });
  EXPECT_TRUE(console.expansion());
  press([&] {
    for (int finger = 0; finger < 3; ++finger) engine().input().PointerUp({100.0f + 50 * finger, 300}, finger);
  });
  EXPECT_TRUE(console.expansion());
  EXPECT_EQ(console.debugType(), DebugType::Quality);
  // The three earlier fingers are already up, so finger 7 is the only one down and the console
  // must stay open.
  press([&] { engine().input().PointerDown({100, 300}, 7); });
  EXPECT_TRUE(console.expansion()) << "one finger more is no three-finger tap";
}

TEST_F(DebuggerTest, CollapsedFpsButtonOpensTheConsole) {
  Frames(2);  // the debug GUI lays the window out once before it takes presses
  TapOverFrames({80, 60});
  EXPECT_TRUE(console.expansion());
}

TEST_F(DebuggerTest, FrameRateIsFramesPerSecondOfRealTime) {
  // 130 frames of 1/60 s are about 2.17 s, so more than two full seconds pass on the virtual
  // clock.
  Frames(130);  // the virtual clock: 1/60 s each
  EXPECT_EQ(console.fps(), 60);
}

}  // namespace
}  // namespace tangent
