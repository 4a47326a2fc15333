#pragma once
// Which requests go through the API gateway and the headers that sign them (sign_util.h).
//
// The application key and secret are settings of this installation, not part of the source:
// the file "api_gateway.json" in the writable data folder, {"app_key": "12345678",
// "app_secret": "<32 lower-case hex digits>"}, read on first need, or SetCredentials. Neither is
// ever written to the log or shown; messages name the file and what is wrong with it.
//
// Without usable credentials no URL needs headers (one error says why), so requests go out
// unsigned rather than with a signature the gateway must refuse.
#include <optional>
#include <string>

#include "game/services/sign_util.h"

namespace tangent {

struct AliyunCredentials {
  std::string appKey;     // 8 decimal digits, sent as "X-Ca-Key"
  std::string appSecret;  // 32 lower-case hex digits, only ever the HMAC key
};

struct AliyunUtil {
  static constexpr const char* kSettingsFile = "api_gateway.json";

  // Whether the gateway is used at all: the fixed country code is "CN".
  static bool useAliyun();
  // GlobalDef::useAliyun, usable credentials and the URL contains the API root.
  static bool IsUrlRequireHeader(const std::string& url);
  // The signed request headers; empty (with a warning) when the URL cannot be signed.
  static SignHeaders Url2Headers(const std::string& url);
  // The signature, or empty when the URL's parameters cannot be collected.
  static std::string Url2Sign(const std::string& url);
  static SignHeaders GenHaderDict(bool use4Sign, const std::string& sign);
  static std::string FetchApiUrlPath(const std::string& url);
  // name → value of every query parameter, URL-unescaped; nullopt when a name repeats.
  static std::optional<SignParams> FetchParamsInUrl(const std::string& url);

  // Replaces this run's credentials (false, nothing changed, when either is malformed).
  static bool SetCredentials(const AliyunCredentials& credentials);
  // This run's credentials, read from the settings file on first need; nullopt when unusable.
  static std::optional<AliyunCredentials> Credentials();
  // The first fault of a pair of settings, or empty when both are well formed.
  static std::string CheckCredentials(const AliyunCredentials& credentials);
};

}  // namespace tangent
