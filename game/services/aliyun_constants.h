/*
 * These are compile-time constants grouped by purpose into structs that hold no data and need no
 * instance; aliyun_util.cpp reaches them through a namespace alias.
 */
#pragma once
// The API gateway's fixed names and values, as its published request-signing description
// spells them. Only the signing code and the headers it produces use them.
namespace tangent::aliyun_api_gateway_sdk::Constant {

struct Constants {
  static constexpr const char* HMAC_SHA256 = "HmacSHA256";
  static constexpr const char* ENCODING = "UTF-8";
  static constexpr const char* USER_AGENT = "demo/aliyun/net";
  static constexpr const char* LF = "\n";
  static constexpr const char* SPE1 = ",";
  static constexpr const char* SPE2 = ":";
  static constexpr int DEFAULT_TIMEOUT = 1000;  // milliseconds
  // The names in SystemHeader all begin with this prefix, so a change here has to be made there
  // too.
  static constexpr const char* CA_HEADER_TO_SIGN_PREFIX_SYSTEM = "X-Ca-";
};

// Each value carries its charset. AliyunUtil::GenHaderDict writes its own literals without one, so
// editing these does not alter the headers it builds.
struct ContentType {
  static constexpr const char* CONTENT_TYPE_FORM = "application/x-www-form-urlencoded; charset=utf-8";
  static constexpr const char* CONTENT_TYPE_STREAM = "application/octet-stream; charset=utf-8";
  static constexpr const char* CONTENT_TYPE_JSON = "application/json; charset=utf-8";
  static constexpr const char* CONTENT_TYPE_XML = "application/xml; charset=utf-8";
  static constexpr const char* CONTENT_TYPE_TEXT = "application/text; charset=utf-8";
};

struct HttpHeader {
  static constexpr const char* HTTP_HEADER_ACCEPT = "Accept";
  static constexpr const char* HTTP_HEADER_CONTENT_MD5 = "Content-MD5";
  static constexpr const char* HTTP_HEADER_CONTENT_TYPE = "Content-Type";
  static constexpr const char* HTTP_HEADER_USER_AGENT = "User-Agent";
  static constexpr const char* HTTP_HEADER_DATE = "Date";
};

// The method name is an argument of the signing call; AliyunUtil::Url2Sign passes GET.
struct HttpMethod {
  static constexpr const char* GET = "GET";
  static constexpr const char* POST = "POST";
  static constexpr const char* PUT = "PUT";
  // The Windows headers define DELETE as a macro, which would break this line if they were
  // included earlier.
  static constexpr const char* DELETE = "DELETE";
  static constexpr const char* HEAD = "HEAD";
};

// The separator is part of the text, so a host name can follow directly.
struct HttpSchema {
  static constexpr const char* HTTP = "http://";
  static constexpr const char* HTTPS = "https://";
};

struct SystemHeader {
  static constexpr const char* X_CA_SIGNATURE = "X-Ca-Signature";
  static constexpr const char* X_CA_SIGNATURE_HEADERS = "X-Ca-Signature-Headers";
  static constexpr const char* X_CA_TIMESTAMP = "X-Ca-Timestamp";
  static constexpr const char* X_CA_NONCE = "X-Ca-Nonce";
  static constexpr const char* X_CA_KEY = "X-Ca-Key";
  static constexpr const char* X_CA_STAGE = "X-Ca-Stage";
};

}  // namespace tangent::aliyun_api_gateway_sdk::Constant
