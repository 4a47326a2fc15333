/*
 * Decides which request URLs need gateway headers and builds those headers. Url2Headers asks
 * Url2Sign for a signature over the URL's path, its query parameters and the headers of a first
 * GenHaderDict pass, then puts the result into the headers of a second pass. The key and secret
 * are one state shared for the run, filled by SetCredentials or, on first need, by Credentials
 * from the settings file. An empty signature stands for "cannot be signed" and turns into an empty
 * header set.
 */
#include "game/services/aliyun_util.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/assets/game_path.h"
#include "game/core/global_def.h"
#include "game/core/per_run.h"
#include "game/services/aliyun_constants.h"
#include "game/services/third_sdk.h"
#include "platform/core/log.h"
#include "platform/storage/data_folders.h"
#include "platform/storage/files.h"
#include "platform/util/url_encode.h"

namespace tangent {

namespace C = aliyun_api_gateway_sdk::Constant;

namespace {

// With read true and credentials empty, the file was tried and found unusable. That outcome is
// kept for the run, so the file is not read again and its error is not logged for every request.
struct CredentialState {
  bool read = false;  // the settings file has been looked at in this run
  std::optional<AliyunCredentials> credentials;
};
PerRun<CredentialState> _credentials;

// The length must match exactly, so a correct text with a trailing newline or space is refused.
bool AllOf(const std::string& text, std::size_t length, bool (*ok)(char)) {
  return text.size() == length && std::all_of(text.begin(), text.end(), ok);
}

constexpr std::size_t kMaxSettingsBytes = 64 << 10;

// Every way out without credentials returns nullopt, and Credentials stores that as this run's
// answer.
std::optional<AliyunCredentials> ReadSettingsFile() {
  const plat::ConfinedPath file = plat::DataFolders::WritableFile(AliyunUtil::kSettingsFile);
  if (!file || !plat::Files::Exists(*file)) {
    plat::Log::Error(std::string("@AliyunUtil no gateway credentials: ") + AliyunUtil::kSettingsFile +
                     " is missing from the writable data folder; requests go unsigned");
    return std::nullopt;
  }
  auto bytes = plat::Files::ReadAll(*file, kMaxSettingsBytes);  // a key and a secret
  if (!bytes) return std::nullopt;  // Files has said why
  // The last argument turns parse exceptions off. Broken JSON then gives a discarded value, which
  // is not an object and so ends in the same error as a wrong layout.
  const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  AliyunCredentials c;
  // The object test must come first, because value() throws on anything else. A missing name
  // yields null, which is not a string, so the get calls below cannot throw.
  if (json.is_object() && json.value("app_key", nlohmann::json()).is_string() &&
      json.value("app_secret", nlohmann::json()).is_string()) {
    c.appKey = json["app_key"].get<std::string>();
    c.appSecret = json["app_secret"].get<std::string>();
  } else {
    plat::Log::Error(std::string("@AliyunUtil ") + AliyunUtil::kSettingsFile +
                     " must be a JSON object with the texts \"app_key\" and \"app_secret\"; requests go unsigned");
    return std::nullopt;
  }
  if (std::string fault = AliyunUtil::CheckCredentials(c); !fault.empty()) {
    plat::Log::Error(std::string("@AliyunUtil ") + AliyunUtil::kSettingsFile + ": " + fault + "; requests go unsigned");
    return std::nullopt;
  }
  return c;
}

}  // namespace

// Only the form is checked, and the returned text names the rule, not the value, because callers
// put it into the log.
std::string AliyunUtil::CheckCredentials(const AliyunCredentials& c) {
  if (!AllOf(c.appKey, 8, [](char ch) { return ch >= '0' && ch <= '9'; }))
    return "the application key must be 8 decimal digits";
  if (!AllOf(c.appSecret, 32, [](char ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'); }))
    return "the application secret must be 32 lower-case hexadecimal digits";
  return {};
}

bool AliyunUtil::SetCredentials(const AliyunCredentials& credentials) {
  if (std::string fault = CheckCredentials(credentials); !fault.empty()) {
    plat::Log::Error("@AliyunUtil credentials refused: " + fault);
    return false;
  }
  auto& state = _credentials.get();
  // Marking the state as read keeps a later Credentials call from replacing these values with
  // those of the file.
  state.read = true;
  state.credentials = credentials;
  return true;
}

std::optional<AliyunCredentials> AliyunUtil::Credentials() {
  auto& state = _credentials.get();
  if (!state.read) {
    // Set before the read, so a failed attempt counts as well.
    state.read = true;
    state.credentials = ReadSettingsFile();
  }
  return state.credentials;
}

// IsUrlRequireHeader does not call this; it tests the flag GlobalDef::useAliyun.
bool AliyunUtil::useAliyun() { return ThirdSdk::ThirdSDK::inst().GetCurFixedCountryCode() == "CN"; }

bool AliyunUtil::IsUrlRequireHeader(const std::string& url) {
  // Credentials comes last on purpose: the settings file is not touched, and no error about it
  // logged, until a URL that would need signing turns up.
  return GlobalDef::useAliyun && url.find(GamePath::API_ROOT_URL) != std::string::npos && Credentials().has_value();
}

SignHeaders AliyunUtil::Url2Headers(const std::string& url) {
  const std::string sign = Url2Sign(url);
  if (sign.empty()) return {};
  return GenHaderDict(false, sign);
}

std::string AliyunUtil::Url2Sign(const std::string& url) {
  const auto credentials = Credentials();
  if (!credentials) return {};
  const auto params = FetchParamsInUrl(url);
  if (!params) {
    // The gateway would see every value of the name; a map holds one, so no signature could match.
    plat::Log::Warning("@AliyunUtil a query parameter name repeats in " + FetchApiUrlPath(url) +
                       ": the request gets no signed headers");
    return {};
  }
  // No signature exists yet, so this pass holds just the accept and content-type headers. The
  // second pass, in Url2Headers, repeats these two with the same values; a value changed for only
  // one pass would make the signed and the sent headers differ.
  SignHeaders signing = GenHaderDict(true, "");
  return SignUtil::Sign(FetchApiUrlPath(url), C::HttpMethod::GET, credentials->appSecret, signing, &*params, nullptr,
                        nullptr);
}

// With use4Sign false the signature method and the application key are added, the key only when
// there are credentials. The signature is added whenever it is not empty.
SignHeaders AliyunUtil::GenHaderDict(bool use4Sign, const std::string& sign) {
  SignHeaders headers{{C::HttpHeader::HTTP_HEADER_ACCEPT, "application/json"},
                      {C::HttpHeader::HTTP_HEADER_CONTENT_TYPE, "application/x-www-form-urlencoded"}};
  if (!use4Sign) {
    headers["X-Ca-SignatureMethod"] = C::Constants::HMAC_SHA256;
    if (auto credentials = Credentials()) headers[C::SystemHeader::X_CA_KEY] = credentials->appKey;
  }
  if (!sign.empty()) headers[C::SystemHeader::X_CA_SIGNATURE] = sign;
  return headers;
}

std::string AliyunUtil::FetchApiUrlPath(const std::string& url) {
  std::string path = url;
  const std::string root = GamePath::API_ROOT_URL;
  // An empty root would be found at position 0 forever and the loop would not end.
  if (!root.empty()) {
    // Removes every occurrence. The search resumes at the cut, where the following text now
    // stands, so "ROOT/level?id=3" with root "ROOT" becomes "/level?id=3" and, after the query is
    // cut, "/level".
    for (auto at = path.find(root); at != std::string::npos; at = path.find(root, at)) path.erase(at, root.size());
  }
  if (auto q = path.find('?'); q != std::string::npos) path.resize(q);
  return path;
}

std::optional<SignParams> AliyunUtil::FetchParamsInUrl(const std::string& url) {
  // The matches of "[\\?&](([^&=]+)=([^&=#]*))", scanned by hand: the name cannot hold '=' or
  // '&', so the pattern never backtracks, and a scan needs no stack however long the URL is
  // (std::regex recurses per character).
  SignParams params;
  const std::size_t n = url.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (url[i] != '?' && url[i] != '&') continue;
    std::size_t nameEnd = i + 1;
    while (nameEnd < n && url[nameEnd] != '&' && url[nameEnd] != '=') ++nameEnd;
    // An empty name or one without '=' is no match, so "?flag&b=2" yields only b. The scan goes on
    // with the next character and still finds the '&'.
    if (nameEnd == i + 1 || nameEnd == n || url[nameEnd] != '=') continue;
    std::size_t valueEnd = nameEnd + 1;
    while (valueEnd < n && url[valueEnd] != '&' && url[valueEnd] != '=' && url[valueEnd] != '#') ++valueEnd;
    const std::string name = plat::PercentDecode(std::string_view(url).substr(i + 1, nameEnd - i - 1));
    const std::string value = plat::PercentDecode(std::string_view(url).substr(nameEnd + 1, valueEnd - nameEnd - 1));
    // Names are compared after decoding, so "a" and "%61" count as a repeat. An empty value is
    // kept as an empty text.
    if (!params.emplace(name, value).second) return std::nullopt;
    // In "?a=1&b=2" the first value ends at index 4, so i becomes 3 and the loop's increment lands
    // on the '&' that starts b. Without the -1 that separator would be skipped and b lost.
    i = valueEnd - 1;  // the next search starts where this match ended
  }
  return params;
}

}  // namespace tangent
