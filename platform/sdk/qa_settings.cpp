#include "platform/sdk/qa_settings.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/storage/files.h"

namespace plat::sdk {
namespace {

using nlohmann::json;

class Reader {
 public:
  Reader(const json& root, std::vector<std::string>* problems) : root_(root), problems_(problems) {}

  const json* Find(const char* section, const char* key) {
    const json* where = &root_;
    std::string path = key;
    if (section) {
      auto s = root_.find(section);
      if (s == root_.end()) return nullptr;
      if (!s->is_object()) {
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
      outSeconds = v->get<double>() / 1000.0;
    } else if (neverAllowed && v->is_string() && v->get<std::string>() == "never") {
      outSeconds = -1;
    } else {
      Problem(Name(section, key) + (neverAllowed ? " must be milliseconds (0 or more) or \"never\""
                                                 : " must be milliseconds (0 or more)"));
    }
  }
  void Problem(std::string what) {
    if (problems_) problems_->push_back(std::move(what));
  }

 private:
  static std::string Name(const char* section, const char* key) {
    return section ? std::string(section) + "." + key : std::string(key);
  }
  const json& root_;
  std::vector<std::string>* problems_;
};

}  // namespace

QaSettings ReadQaSettings(std::string_view text, std::vector<std::string>* problems) {
  QaSettings s;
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
  if (const json* v = r.Find(nullptr, "country_code")) {
    if (v->is_string()) s.countryCode = v->get<std::string>();
    else r.Problem("country_code must be a text");
  }
  return s;
}

QaSettings LoadQaSettings(const std::filesystem::path& writableFolder) {
  if (writableFolder.empty()) return {};
  const std::filesystem::path file = writableFolder / QaSettings::kFileName;
  auto bytes = Files::ReadAll(file);
  if (!bytes) return {};
  std::vector<std::string> problems;
  QaSettings s = ReadQaSettings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), &problems);
  for (const auto& p : problems) Log::Warning("@sdk " + file.string() + ": " + p + "; the default stands");
  return s;
}

}  // namespace plat::sdk
