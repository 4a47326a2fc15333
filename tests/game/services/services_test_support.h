#pragma once
// Fixtures for the outside-service tests: a writable folder with the stand-ins' QA settings
// that outlives the engine (the analytics writer finishes as the engine goes), the first
// scene's core and dispatcher, and readers of what the analytics stand-in recorded.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "game/core/core.h"
#include "game/core/main_thread_dispatcher.h"
#include "game/core/message.h"
#include "platform/sdk/stand_ins.h"
#include "testkit/sandboxes.h"
#include "testkit/testkit.h"

namespace testkit {

// Answers at once unless a test says otherwise.
inline constexpr const char* kQuickQa = R"({"firebase": {"check_delay_ms": 0}})";

class ServicesFolder {
 public:
  ServicesFolder() { dir.Write(plat::sdk::QaSettings::kFileName, kQuickQa); }
  WritableFolder dir;
};

class ServicesTest : public ServicesFolder, public EngineTest {
 protected:
  ServicesTest() {
    scene().CreateObject("Core").AddComponent<tangent::Core>();
    scene().CreateObject("MainThreadDispatcher").AddComponent<tangent::MainThreadDispatcher>();
    tangent::Message::AddListener(tangent::MsgType::LOBBY_THIRD_INIT_COMPLETE, lobbyListener);
  }
  ~ServicesTest() override { tangent::Message::RemoveListener(tangent::MsgType::LOBBY_THIRD_INIT_COMPLETE, lobbyListener); }

  // Replaces the QA settings; call before anything reaches the stand-ins.
  void Qa(const std::string& json) { dir.Write(plat::sdk::QaSettings::kFileName, json); }
  plat::sdk::StandIns& sdk() { return *plat::sdk::StandIns::Find(); }

  // The analytics records of this run, without the SDK's own session events.
  std::vector<std::string> GameRecords() {
    std::vector<std::string> out;
    for (const std::string& line : sdk().analytics().RunLines()) {
      auto j = nlohmann::json::parse(line);
      std::string event = j.value("event", "");
      if (event != "first_open" && event != "session_start") out.push_back(line);
    }
    return out;
  }
  std::vector<std::string> RecordsOf(const std::string& event) {
    std::vector<std::string> out;
    for (const std::string& line : GameRecords())
      if (nlohmann::json::parse(line).value("event", "") == event) out.push_back(line);
    return out;
  }

  int lobbyCompletes = 0;
  tangent::EventListener lobbyListener{[this](const std::any&) { ++lobbyCompletes; }};
};

}  // namespace testkit
