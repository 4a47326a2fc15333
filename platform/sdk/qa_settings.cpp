#include "platform/sdk/qa_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/files.h"

namespace plat::sdk {
namespace {

using nlohmann::json;

class Reader {
 public:
  // Keeps a reference to `root`, so the parsed document must outlive the reader and every pointer
  // Find returns.
  Reader(const json& root, std::vector<std::string>* problems) : root_(root), problems_(problems) {}

  // Null means there is nothing to read, either because the entry is absent or because its section
  // is not an object. An entry written as JSON null is still found, so it fails its caller's type
  // check and is reported.
  const json* Find(const char* section, const char* key) {
    const json* where = &root_;
    std::string path = key;
    if (section) {
      auto s = root_.find(section);
      if (s == root_.end()) return nullptr;
      if (!s->is_object()) {
        // Reported on each lookup: "firebase": 3 gives this line twice, once for "available" and
        // once for "check_delay_ms".
        Problem(std::string(section) + " is not an object");
        return nullptr;
      }
      where = &*s;
      path = std::string(section) + "." + key;
    }
    auto it = where->find(key);
    return it == where->end() ? nullptr : &*it;
  }
  void Bool(const char* section, const char* key, bool& out) {
    if (const json* v = Find(section, key)) {
      if (v->is_boolean()) out = v->get<bool>();
      else Problem(Name(section, key) + " must be true or false");
    }
  }
  void Text(const char* section, const char* key, std::string& out) {
    if (const json* v = Find(section, key)) {
      if (v->is_string()) out = v->get<std::string>();
      else Problem(Name(section, key) + " must be a text");
    }
  }
  // Milliseconds as a number of 0 or more, or "never" (stored as -1 s).
  void Delay(const char* section, const char* key, double& outSeconds, bool neverAllowed) {
    const json* v = Find(section, key);
    if (!v) return;
    if (v->is_number() && v->get<double>() >= 0) {
      // The file counts in milliseconds and the settings in seconds: 300 becomes 0.3.
      outSeconds = v->get<double>() / 1000.0;
    } else if (neverAllowed && v->is_string() && v->get<std::string>() == "never") {
      // A negative delay is what Worker::After takes as a task that never runs.
      outSeconds = -1;
    } else {
      Problem(Name(section, key) + (neverAllowed ? " must be milliseconds (0 or more) or \"never\""
                                                 : " must be milliseconds (0 or more)"));
    }
  }
  // A number within [lo, hi]; anything else is a problem and leaves `out` as it was.
  template <class T>
  void Number(const char* section, const char* key, T& out, double lo, double hi) {
    const json* v = Find(section, key);
    if (!v) return;
    // The range is checked on the double before the cast, so `lo` and `hi` must themselves fit in
    // T. For an integer T the cast drops the fraction: 2.7 is stored as 2.
    if (v->is_number() && v->get<double>() >= lo && v->get<double>() <= hi) {
      out = static_cast<T>(v->get<double>());
    } else {
      Problem(Name(section, key) + " must be a number from " + Short(lo) + " to " + Short(hi));
    }
  }
  void Problem(std::string what) {
    // A caller that passed no list still gets the defaults; the messages are dropped.
    if (problems_) problems_->push_back(std::move(what));
  }

 private:
  // std::to_string writes six decimals, so 3600 arrives as "3600.000000". Trimming zeros stops at
  // the point, which leaves "3600." with its own zeros intact, and then the point goes too.
  static std::string Short(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  static std::string Name(const char* section, const char* key) {
    return section ? std::string(section) + "." + key : std::string(key);
  }
  const json& root_;
  std::vector<std::string>* problems_;
};

void ReadMobileAds(Reader& r, MobileAdsQa& m) {
  constexpr const char* kSection = "mobile_ads";
  // "fill" has two shapes: an object with a rate per format, or one number for all four.
  if (const json* fill = r.Find(kSection, "fill")) {
    if (fill->is_object()) {
      auto one = [&](const char* format, double& out) {
        auto it = fill->find(format);
        // A format left out of the object keeps its default rate, whatever the others say.
        if (it == fill->end()) return;
        if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 1) out = it->get<double>();
        else r.Problem(std::string("mobile_ads.fill.") + format + " must be a number from 0 to 1");
      };
      one("banner", m.fillBanner);
      one("interstitial", m.fillInterstitial);
      one("rewarded", m.fillRewarded);
      one("native", m.fillNative);
    } else if (fill->is_number() && fill->get<double>() >= 0 && fill->get<double>() <= 1) {
      m.fillBanner = m.fillInterstitial = m.fillRewarded = m.fillNative = fill->get<double>();
    } else {
      r.Problem("mobile_ads.fill must be a number from 0 to 1, or one per format");
    }
  }
  r.Delay(kSection, "load_ms", m.loadDelaySec, true);
  r.Number(kSection, "error_code", m.errorCode, 0, 99);
  r.Text(kSection, "error_message", m.errorMessage);
  if (const json* order = r.Find(kSection, "reward_order")) {
    // Any other text, or a value that is not text, is reported and leaves rewardAfterClose alone.
    if (order->is_string() && (*order == "before_close" || *order == "after_close"))
      m.rewardAfterClose = *order == "after_close";
    else
      r.Problem("mobile_ads.reward_order must be \"before_close\" or \"after_close\"");
  }
  // "never" is refused here, unlike for "load_ms", so this delay cannot turn negative.
  r.Delay(kSection, "reward_delay_ms", m.rewardDelaySec, false);
  if (const json* paid = r.Find(kSection, "paid")) {
    if (!paid->is_object()) {
      r.Problem("mobile_ads.paid is not an object");
    } else {
      // Find goes only one section deep, so the entries inside "paid" get a second reader rooted
      // at that object, with null sections. Its problems land in a list of their own and gain
      // their prefix below: "currency must be a text" becomes "mobile_ads.paid.currency must be a
      // text".
      std::vector<std::string> sub;
      Reader pr2(*paid, &sub);
      pr2.Number(nullptr, "precision", m.paidPrecision, 0, 3);
      pr2.Number(nullptr, "value_micros", m.paidValueMicros, 0, 1e12);
      pr2.Text(nullptr, "currency", m.paidCurrency);
      for (auto& p : sub) r.Problem("mobile_ads.paid." + p);
    }
  }
  r.Number(kSection, "interstitial_sec", m.interstitialSec, 0, 3600);
  r.Number(kSection, "rewarded_sec", m.rewardedSec, 0, 3600);
  // The upper bound is the largest 32-bit unsigned value, which a double holds exactly.
  r.Number(kSection, "seed", m.seed, 0, 4294967295.0);
}

}  // namespace

QaSettings ReadQaSettings(std::string_view text, std::vector<std::string>* problems) {
  QaSettings s;
  // With exceptions turned off, text that does not parse comes back as a discarded value, caught
  // by the next check.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    if (problems) problems->push_back("not a JSON object");
    return s;
  }
  Reader r(root, problems);
  r.Bool("firebase", "available", s.firebaseAvailable);
  r.Delay("firebase", "check_delay_ms", s.firebaseCheckDelaySec, true);
  r.Delay("remote_config", "fetch_delay_ms", s.remoteFetchDelaySec, false);
  r.Text("facebook", "app_id", s.facebookAppId);
  r.Text("facebook", "client_token", s.facebookClientToken);
  r.Text("facebook", "deferred_app_link", s.facebookDeferredAppLink);
  // countryCode is an optional, which Reader::Text cannot fill; it stays unset when the entry is
  // absent or wrong.
  if (const json* v = r.Find(nullptr, "country_code")) {
    if (v->is_string()) s.countryCode = v->get<std::string>();
    else r.Problem("country_code must be a text");
  }
  ReadMobileAds(r, s.mobileAds);
  return s;
}

QaSettings LoadQaSettings(const std::filesystem::path& writableFolder) {
  if (writableFolder.empty()) return {};
  const std::filesystem::path file = writableFolder / QaSettings::kFileName;
  auto bytes = Files::ReadAll(file, std::size_t{1} << 20);  // a page of QA switches
  if (!bytes) return {};
  std::vector<std::string> problems;
  QaSettings s = ReadQaSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &problems);
  for (const auto& p : problems) Log::Warning("@sdk " + file.string() + ": " + p + "; the default stands");
  return s;
}

}  // namespace plat::sdk
