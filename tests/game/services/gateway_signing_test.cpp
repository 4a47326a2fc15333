// Signed gateway requests: the canonical text, the signature against a vector computed apart
// from this code (openssl dgst -sha256 -hmac over the canonical text, then base64), the URL's
// parameters, and the credentials that stay settings.
#include <gtest/gtest.h>

#include "testkit/sandboxes.h"
#include "game/core/global_def.h"
#include "game/services/aliyun_util.h"
#include "game/services/sign_util.h"
#include "testkit/testkit.h"

namespace tangent {
namespace {

// The expected signatures in these tests were computed with this secret, so changing it means
// computing them again.
constexpr const char* kKey = "20230117";
constexpr const char* kSecret = "0123456789abcdef0123456789abcdef";

// The writable folder comes before the engine, which reads it as it starts.
class GatewayFolder {
 public:
  testkit::WritableFolder dir;
};

// Bases are built in the order listed and destroyed in reverse, so GatewayFolder must stay first
// for the folder to exist before the engine starts and until it has gone.
class GatewaySigningTest : public GatewayFolder, public testkit::EngineTest {
 protected:
  // Has to return void because ASSERT_TRUE leaves the function with a plain return. A failure here
  // ends this helper, not the test that called it.
  void UseGateway() {
    GlobalDef::useAliyun = true;
    ASSERT_TRUE(AliyunUtil::SetCredentials({kKey, kSecret}));
  }
  testkit::LogRecorder log;
};

TEST_F(GatewaySigningTest, KnownRequestGivesTheKnownSignature) {
  UseGateway();
  SignHeaders headers = AliyunUtil::GenHaderDict(true, "");
  SignParams query{{"b", "2"}, {"a", "1"}};
  // The method is put in capitals and the parameters are sorted. The blank lines keep the places
  // of values that are not set, so dropping one would change the signature.
  EXPECT_EQ(SignUtil::BuildStringToSign("/api/levels", "get", headers, &query, nullptr, nullptr),
            "GET\napplication/json\n\napplication/x-www-form-urlencoded\n\n/api/levels?a=1&b=2");
  // The URL lists b before a, yet it must sign the same sorted text as above. Only the path after
  // undefine is signed.
  EXPECT_EQ(AliyunUtil::Url2Sign("undefine/api/levels?b=2&a=1"), "NXaWxFYmqASEOl0NbuntJg0I7zzPtEKUxivjdmnEDWo=");
  EXPECT_EQ(AliyunUtil::Url2Sign("undefine/api/levels"), "NJVE8ult3354kbnmIP6/ae3z+G+RlnrIKLMzrjsj2lk=");
}

TEST_F(GatewaySigningTest, ResourceSortsParametersAndKeepsEmptyValuesAsTheNameAlone) {
  struct Case {
    // Query and body are merged before sorting, so m from the body comes ahead of z from the
    // query. When the only parameter has no name, the question mark goes too.
    SignParams query, body;
    const char* resource;
  } cases[] = {
      {{{"b", "2"}, {"a", "1"}}, {}, "/p?a=1&b=2"},
      {{{"a", ""}, {"b", "2"}}, {}, "/p?a&b=2"},
      {{}, {}, "/p"},
      {{{"", "x"}}, {}, "/p"},  // a nameless parameter is left out
      {{{"z", "1"}}, {{"m", "2"}}, "/p?m=2&z=1"},  // query and body in one sorted list
      {{{"q", "a b/%"}}, {}, "/p?q=a b/%"},  // names and values are not escaped
  };
  for (const Case& c : cases) EXPECT_EQ(SignUtil::BuildResource("/p", &c.query, &c.body), c.resource);
}

TEST_F(GatewaySigningTest, OnlyXCaHeadersAndListedPrefixesAreSigned) {
  SignHeaders headers{{"Accept", "application/json"}, {"X-Ca-Key", kKey}, {"X-Ca-Stage", ""}, {"X-Game-Id", "7"}, {"Other", "1"}};
  // Accept is listed but not signed with the others, as it already has its own line in the
  // canonical text. X-Ca-Stage is signed although its value is empty.
  std::vector<std::string> prefixes{"X-Game", "Accept", "X-Ca-Signature"};
  EXPECT_EQ(SignUtil::BuildHeaders(headers, &prefixes), "X-Ca-Key:20230117\nX-Ca-Stage:\nX-Game-Id:7\n");
  // BuildHeaders also writes the signed names back into the map it was given, so the map passed in
  // changes.
  EXPECT_EQ(headers["X-Ca-Signature-Headers"], "X-Ca-Key,X-Ca-Stage,X-Game-Id");
  // Without a prefix list only the gateway's own headers sign, and Accept keeps its own line.
  SignHeaders plain{{"Accept", "application/json"}, {"X-Game-Id", "7"}};
  EXPECT_EQ(SignUtil::BuildHeaders(plain, nullptr), "");
  EXPECT_FALSE(SignUtil::IsHeaderToSign("", nullptr));
}

TEST_F(GatewaySigningTest, SignedHeadersCarryKeyMethodAndSignatureButNeverTheSecret) {
  UseGateway();
  const SignHeaders headers = AliyunUtil::Url2Headers("undefine/api/levels?b=2&a=1");
  EXPECT_EQ(headers.at("Accept"), "application/json");
  EXPECT_EQ(headers.at("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(headers.at("X-Ca-SignatureMethod"), "HmacSHA256");
  EXPECT_EQ(headers.at("X-Ca-Key"), kKey);
  EXPECT_EQ(headers.at("X-Ca-Signature"), "NXaWxFYmqASEOl0NbuntJg0I7zzPtEKUxivjdmnEDWo=");
  for (const auto& [name, value] : headers) EXPECT_EQ(value.find(kSecret), std::string::npos) << name;
}

TEST_F(GatewaySigningTest, WhichUrlsNeedHeaders) {
  // Must come before UseGateway, which turns the switch on.
  EXPECT_FALSE(AliyunUtil::IsUrlRequireHeader("undefine/api/levels")) << "useAliyun is off";
  UseGateway();
  EXPECT_TRUE(AliyunUtil::IsUrlRequireHeader("https://gw.example/undefine/api/levels"));
  EXPECT_FALSE(AliyunUtil::IsUrlRequireHeader("https://cdn.example/pictures/1.png")) << "not below the API root";
}

TEST_F(GatewaySigningTest, RepeatedQueryNameGetsNoSignedHeadersAndAWarning) {
  UseGateway();
  // No value means the parameters could not be taken, unlike an empty map, which would mean there
  // are none. Both calls meet the repeated name, yet one warning is expected over the two.
  EXPECT_FALSE(AliyunUtil::FetchParamsInUrl("undefine/api?a=1&a=2").has_value());
  EXPECT_TRUE(AliyunUtil::Url2Headers("undefine/api?a=1&a=2").empty());
  EXPECT_EQ(log.Count(plat::LogLevel::Warning, "repeats"), 1);
}

TEST_F(GatewaySigningTest, ParametersAreTakenAsThePatternFindsThemAndUnescaped) {
  // %20 becomes a space but a plus sign stays a plus. The fragment is cut from x, leaving 9, while
  // y after it is still read. An entry without a name and one without an equals sign are skipped.
  auto params = AliyunUtil::FetchParamsInUrl("undefine/api?name=a%20b&empty=&plus=1+2&x=9#frag&y=3&=skip&bad");
  ASSERT_TRUE(params.has_value());
  EXPECT_EQ(*params, (SignParams{{"name", "a b"}, {"empty", ""}, {"plus", "1+2"}, {"x", "9"}, {"y", "3"}}));
  EXPECT_EQ(AliyunUtil::FetchApiUrlPath("https://h/undefine/api/levels?x=1"), "https://h//api/levels");
}

TEST(GatewayCredentialsTest, ComeFromTheSettingsFileAndBadOnesAreRefusedWithoutShowingThem) {
  GatewayFolder folder;
  const testkit::TempDir& dir = folder.dir;
  testkit::LogRecorder log;
  struct Case {
    const char* file;  // nullptr: no file
    bool usable;
  } cases[] = {
      {nullptr, false},
      {R"({"app_key": "20230117", "app_secret": "0123456789abcdef0123456789abcdef"})", true},
      {R"({"app_key": "2023011", "app_secret": "0123456789abcdef0123456789abcdef"})", false},
      {R"({"app_key": "20230117", "app_secret": "0123456789ABCDEF0123456789abcdef"})", false},
      {R"({"app_key": 20230117})", false},
      {"not json", false},
  };
  for (const Case& c : cases) {
    // Clears away the last case's file, so the case without a file really finds none.
    std::filesystem::remove(dir.path() / AliyunUtil::kSettingsFile);
    if (c.file) dir.Write(AliyunUtil::kSettingsFile, c.file);
    log.Clear();
    // Each run reads the file afresh.
    {
      testkit::StandardEngine run;
      GlobalDef::useAliyun = true;
      EXPECT_EQ(AliyunUtil::IsUrlRequireHeader("undefine/api"), c.usable) << (c.file ? c.file : "no file");
      if (!c.usable) {
        EXPECT_EQ(log.Count(plat::LogLevel::Error, "requests go unsigned"), 1) << (c.file ? c.file : "");
      }
    }
    // Runs after the engine is gone, so errors logged while it shut down are searched too. The
    // digits looked for begin the secret in either spelling.
    for (const auto& m : log.Of(plat::LogLevel::Error)) EXPECT_EQ(m.find("0123456789"), std::string::npos) << m;
  }
}

}  // namespace
}  // namespace tangent
