/*
 * Puts the ad layer under the test's control by giving it hooks that write into the fixture: a
 * queue for work meant for the main thread, a list of analytics records, and a factory that makes
 * fake units. The hooks have to be in place before Deploy. From then on a test moves time with At,
 * plays the network through Unit, and reads what happened from the records and the load order.
 */
#include "ad_layer_fixture.h"

#include "game/ads/ad_trader.h"
#include "game/ads/ad_util.h"

namespace testkit {

using namespace tangent::Ad;

AdLayerTest::AdLayerTest() {
  ADUtil::Init(1280, 720, 160, "US", [this](std::function<void()> f) { main_.push_back(std::move(f)); }, nullptr,
               [this](const std::string& e, const std::string& source, const std::string& unit, const std::string& reason, double loadSec,
                      std::int64_t game, std::int64_t, std::int64_t, const std::string& scene, const std::string& group, std::int32_t adType,
                      std::int32_t paidType, double paidValue) {
                 records.push_back({e, source, unit, reason, scene, group, loadSec, paidValue, game, adType, paidType});
               },
               nullptr, 0, 160, false, nullptr);
  // The factory and its units keep pointers into this fixture, so they must not be used after it
  // is gone.
  ADUtil::unitFactory() = [this](const AdUnitRawData& raw) -> std::shared_ptr<ADUnitBase> {
    struct Logged : FakeUnit {
      explicit Logged(std::vector<std::string>* order) : order_(order) {}
      void LoadAd() override {
        FakeUnit::LoadAd();
        order_->push_back(code());
      }
      std::vector<std::string>* order_;
    };
    auto unit = std::make_shared<Logged>(&loadOrder);
    unit->InitUint(raw);
    return unit;
  };
  ADUtil::OnUpdate(0);
}

bool AdLayerTest::Deploy(const std::string& json) { return ADTrader::inst().Deploy(json); }

void AdLayerTest::Pump() {
  // Each function leaves the queue before it runs, because it may queue more; the loop picks those
  // up too.
  while (!main_.empty()) {
    auto f = std::move(main_.front());
    main_.pop_front();
    f();
  }
}

void AdLayerTest::At(float seconds) {
  // The clock moves first, so work handed over by the actions now due is pumped in the same call.
  ADUtil::OnUpdate(seconds);
  Pump();
}

FakeUnit& AdLayerTest::Unit(const std::string& code) {
  auto unit = ADUnitBase::FetchUnit(code);
  if (!unit) throw std::runtime_error("no unit " + code);
  // The cast holds because the factory above makes each unit a FakeUnit.
  return static_cast<FakeUnit&>(*unit);
}

std::vector<Record> AdLayerTest::Events(const std::string& name) const {
  std::vector<Record> out;
  for (const Record& r : records)
    if (r.event == name) out.push_back(r);
  return out;
}

std::string UnitJson(const std::string& code, const std::string& format, int weight, float reqcd) {
  return "{\"code\":\"" + code + "\",\"unit\":\"id-" + code + "\",\"platform\":\"admob\",\"format\":\"" + format +
         "\",\"weight\":" + std::to_string(weight) + ",\"reqcd\":" + std::to_string(reqcd) + "}";
}

}  // namespace testkit
