#pragma once
// A deployed ad layer on a null network: units are FakeUnits whose network answers the test
// gives by hand, the main-thread hand-off is a queue the test pumps, the ad clock is set by the
// test, and analytics records are kept for assertions. One engine per test, so nothing of a run
// leaks into the next.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/ad_unit_base.h"
#include "testkit/testkit.h"

namespace testkit {

class FakeUnit : public tangent::Ad::ADUnitBase {
 public:
  void LoadAd() override {
    ADUnitBase::LoadAd();
    ++loads;
  }
  void RebuildRawUnit() override {
    ADUnitBase::RebuildRawUnit();
    ++rebuilds;
  }
  // The network's answers.
  void Loaded() { OnLoaded(); }
  void Fail(const std::string& message = "No fill.") { OnError(message); }
  void Impression() { OnImpression(); }
  void Reward() { OnVideoReward(); }
  void Close() { OnClose(); }
  void Paid(int precision, long long micros) { OnPaid(static_cast<int>(type()), precision, micros); }
  int loads = 0, rebuilds = 0;
};

struct Record {
  std::string event, source, unit, reason, scene, group;
  double loadSec = -1, paidValue = 0;
  long long game = -1;
  int adType = -1, paidType = 0;
};

class AdLayerTest : public EngineTest {
 protected:
  AdLayerTest();
  // Deploys this configuration text through the trader.
  bool Deploy(const std::string& json);
  // Runs what the units handed to the main thread (again, until nothing is left).
  void Pump();
  // Moves the ad clock and runs the actions due by then.
  void At(float seconds);
  FakeUnit& Unit(const std::string& code);
  // Codes of the units that started a network load, in order.
  std::vector<std::string> loadOrder;
  std::vector<Record> records;
  std::vector<Record> Events(const std::string& name) const;

 private:
  std::deque<std::function<void()>> main_;
};

// A configuration of admob units (code, format, weight, reqcd), groups (code, cooldown, units) and
// scenes (code, [group, policy, weight]...), in the document's own syntax.
std::string UnitJson(const std::string& code, const std::string& format, int weight = 0, float reqcd = 0);

}  // namespace testkit
