#pragma once
// The API gateway's request signature: Base64 of HMAC-SHA256, keyed with the application
// secret, over a canonical text of the request (method, the standard headers, the signed
// "X-Ca-" headers and the path with its parameters sorted by name). The digest is mbedTLS's
// (platform/util/crypto.h).
//
// Headers are a sorted map because the canonical text walks them in key order; BuildHeaders
// records the names it signed under "X-Ca-Signature-Headers" in that same map, as the gateway
// expects to receive them.
#include <map>
#include <string>
#include <vector>

namespace tangent {

using SignHeaders = std::map<std::string, std::string>;
using SignParams = std::map<std::string, std::string>;

struct SignUtil {
  // querys, bodys and signHeaderPrefixList may be null.
  static std::string Sign(const std::string& path, const std::string& method, const std::string& secret,
                          SignHeaders& headers, const SignParams* querys, const SignParams* bodys,
                          const std::vector<std::string>* signHeaderPrefixList);
  static std::string BuildStringToSign(const std::string& path, const std::string& method, SignHeaders& headers,
                                       const SignParams* querys, const SignParams* bodys,
                                       const std::vector<std::string>* signHeaderPrefixList);
  static std::string BuildHeaders(SignHeaders& headers, const std::vector<std::string>* signHeaderPrefixList);
  static std::string BuildResource(const std::string& path, const SignParams* querys, const SignParams* bodys);
  static bool IsHeaderToSign(const std::string& headerName, const std::vector<std::string>* signHeaderPrefixList);
};

}  // namespace tangent
