/*
 * Turns a request into one canonical text and signs it. BuildStringToSign joins the method, four
 * standard header values, the signed custom headers and the resource, and Sign runs the digest
 * over the result. The caller's header map is both input and output: BuildHeaders adds the list of
 * signed names to it, while the signature itself is only returned. A signed header, parameter or
 * path changed after Sign no longer matches the signature.
 */
#include "game/services/sign_util.h"

#include <algorithm>
#include <cctype>

#include "game/services/aliyun_constants.h"
#include "platform/util/crypto.h"

namespace tangent {

namespace C = aliyun_api_gateway_sdk::Constant;

namespace {

std::string Upper(std::string text) {
  // The lambda takes unsigned char because std::toupper is undefined for negative values other
  // than EOF.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The value of a standard header when present, then the line feed either way.
std::string HeaderLine(const SignHeaders& headers, const char* name) {
  // The lookup is exact, letter case included. An absent header still takes up an empty line,
  // which keeps the values after it in their places.
  auto it = headers.find(name);
  return (it != headers.end() ? it->second : std::string()) + C::Constants::LF;
}

// Searching backwards from position 0 can match only at the start. An empty prefix matches every
// text.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::string SignUtil::Sign(const std::string& path, const std::string& method, const std::string& secret,
                           SignHeaders& headers, const SignParams* querys, const SignParams* bodys,
                           const std::vector<std::string>* signHeaderPrefixList) {
  const std::string text = BuildStringToSign(path, method, headers, querys, bodys, signHeaderPrefixList);
  return plat::Base64Encode(plat::HmacSha256(secret, text));
}

std::string SignUtil::BuildStringToSign(const std::string& path, const std::string& method, SignHeaders& headers,
                                        const SignParams* querys, const SignParams* bodys,
                                        const std::vector<std::string>* signHeaderPrefixList) {
  // Upper-casing makes "get" and "GET" sign alike.
  std::string text = Upper(method) + C::Constants::LF;
  text += HeaderLine(headers, C::HttpHeader::HTTP_HEADER_ACCEPT);
  text += HeaderLine(headers, C::HttpHeader::HTTP_HEADER_CONTENT_MD5);
  text += HeaderLine(headers, C::HttpHeader::HTTP_HEADER_CONTENT_TYPE);
  text += HeaderLine(headers, C::HttpHeader::HTTP_HEADER_DATE);
  text += BuildHeaders(headers, signHeaderPrefixList);
  text += BuildResource(path, querys, bodys);
  return text;
}

std::string SignUtil::BuildHeaders(SignHeaders& headers, const std::vector<std::string>* signHeaderPrefixList) {
  // The standard headers have their own lines, and the signature headers cannot sign themselves.
  std::vector<std::string> prefixes;
  if (signHeaderPrefixList) {
    // Works on a copy, so the caller's list keeps its entries and order.
    prefixes = *signHeaderPrefixList;
    for (const char* own : {C::SystemHeader::X_CA_SIGNATURE, C::SystemHeader::X_CA_SIGNATURE_HEADERS,
                            C::HttpHeader::HTTP_HEADER_ACCEPT, C::HttpHeader::HTTP_HEADER_CONTENT_MD5,
                            C::HttpHeader::HTTP_HEADER_CONTENT_TYPE, C::HttpHeader::HTTP_HEADER_DATE}) {
      std::erase(prefixes, std::string(own));
    }
    std::sort(prefixes.begin(), prefixes.end());
  }
  // Null stays null, and then only the system prefix selects headers.
  const std::vector<std::string>* list = signHeaderPrefixList ? &prefixes : nullptr;
  std::string text;
  std::string names;
  for (const auto& [name, value] : headers) {
    if (!IsHeaderToSign(name, list)) continue;
    text += name + C::Constants::SPE2 + value + C::Constants::LF;
    if (!names.empty()) names += C::Constants::SPE1;
    names += name;
  }
  // Written after the walk, so an entry created here is not visited by the loop above. It is the
  // empty text when no header was signed.
  headers[C::SystemHeader::X_CA_SIGNATURE_HEADERS] = names;
  return text;
}

std::string SignUtil::BuildResource(const std::string& path, const SignParams* querys, const SignParams* bodys) {
  SignParams all;
  for (const SignParams* params : {querys, bodys}) {
    if (!params) continue;
    for (const auto& [name, value] : *params) {
      // emplace keeps the first value stored under a name, and the query is walked before the
      // body, so a query parameter wins over a body parameter of the same name.
      if (!name.empty()) all.emplace(name, value);
    }
  }
  std::string joined;
  for (const auto& [name, value] : all) {
    if (!joined.empty()) joined += "&";
    // A parameter without a value is written as its bare name. Path "/x" with query a="" and b="2"
    // and body b="3" gives "/x?a&b=2". Names and values are joined as they are, with no escaping.
    joined += value.empty() ? name : name + "=" + value;
  }
  return joined.empty() ? path : path + "?" + joined;
}

bool SignUtil::IsHeaderToSign(const std::string& headerName, const std::vector<std::string>* signHeaderPrefixList) {
  if (headerName.empty()) return false;
  // Headers with the system prefix are signed whether or not the caller passed a list.
  if (StartsWith(headerName, C::Constants::CA_HEADER_TO_SIGN_PREFIX_SYSTEM)) return true;
  if (!signHeaderPrefixList) return false;
  return std::any_of(signHeaderPrefixList->begin(), signHeaderPrefixList->end(),
                     [&](const std::string& prefix) { return StartsWith(headerName, prefix); });
}

}  // namespace tangent
