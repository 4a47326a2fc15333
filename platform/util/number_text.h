#pragma once
// Floating-point numbers to and from decimal text, the same on every build: the standard
// to_chars/from_chars where the C++ library has them for doubles, a correctly rounded
// stand-in where it does not (the browser build's libc++ 13).
#include <string>
#include <string_view>

namespace plat {

// The shortest text that reads back as exactly `value`, as std::to_chars(first, last, value) writes it.
std::string ShortestText(double value);

// The whole text as a double, as std::from_chars reads it (no spaces, no '+', no trailing text).
bool ParseDouble(std::string_view text, double& out);

}  // namespace plat
