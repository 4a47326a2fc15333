#pragma once
// URL form encoding (application/x-www-form-urlencoded) of UTF-8 text: letters, digits and
// "*-._" stay as they are, a space becomes "+", every other byte becomes "%" and two upper-case
// hexadecimal digits. Decoding turns "+" into a space and "%XX" into its byte; a "%" that is not
// followed by two hexadecimal digits is kept as it stands rather than refused, as browsers do.
#include <string>
#include <string_view>

namespace plat {

std::string FormEncode(std::string_view text);
std::string FormDecode(std::string_view text);

// Percent-encoding of a URL component (RFC 3986): letters, digits and "-._~" stay, every other
// byte, the space included, becomes "%XX".
std::string PercentEncode(std::string_view text);
// The reverse of percent-encoding, for the names and values of a URL's query: "%XX" becomes
// its byte and "+" stays a plus (a query's "+" is a space only in form bodies). Broken escapes
// are kept as FormDecode keeps them.
std::string PercentDecode(std::string_view text);

}  // namespace plat
