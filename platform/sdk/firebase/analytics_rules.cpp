/*
 * Decides whether an event or user property may be recorded, answering with the first broken rule
 * or nullopt. CheckEvent and CheckUserProperty share NameProblem for names and add their own
 * limits on counts and text lengths. No state is kept here; the number of known properties comes
 * from the caller.
 */
#include "platform/sdk/firebase/analytics_rules.h"

#include <array>

namespace plat::sdk::firebase {
namespace {

// The underscore belongs to the prefix and case matters: "ga_x" is refused, while "gate" and
// "GA_x" pass.
constexpr std::array<std::string_view, 3> kReservedPrefixes = {"firebase_", "google_", "ga_"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// Lengths are counted in characters, as the service does: UTF-8 continuation bytes do not count.
std::size_t Characters(std::string_view text) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx. "é" is C3 A9 in UTF-8: C3 counts and A9 does not,
  // which gives 1.
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// The answer is a phrase without a subject, which callers put after "event name " and the like.
// size() counts bytes, which equals characters for any name that passes, since only ASCII is
// allowed.
std::optional<std::string> NameProblem(std::string_view name, std::size_t maxLength) {
  if (name.empty()) return "is empty";
  if (name.size() > maxLength) return "is longer than " + std::to_string(maxLength) + " characters";
  if (!IsLetter(name.front())) return "does not start with a letter";
  for (char c : name)
    if (!IsNameChar(c)) return "holds a character other than letters, digits and _";
  for (std::string_view prefix : kReservedPrefixes)
    if (name.starts_with(prefix)) return "uses the reserved prefix \"" + std::string(prefix) + "\"";
  return std::nullopt;
}

std::optional<Rejection> CheckEvent(std::string_view name, std::span<const Parameter> params) {
  if (auto why = NameProblem(name, kMaxEventNameLength))
    return Rejection{AnalyticsError::kEventNameInvalid, std::string(name), "event name " + *why};
  if (params.size() > kMaxParameters)
    return Rejection{AnalyticsError::kTooManyParameters, std::string(name),
                     std::to_string(params.size()) + " parameters, more than " + std::to_string(kMaxParameters)};
  for (const Parameter& p : params) {
    if (auto why = NameProblem(p.name, kMaxParameterNameLength))
      return Rejection{AnalyticsError::kParameterNameInvalid, p.name, "parameter name " + *why};
    // Only the text alternative has a length limit; numbers skip this test. A text of 100
    // characters passes, one of 101 is refused.
    if (auto* text = std::get_if<std::string>(&p.value); text && Characters(*text) > kMaxParameterTextLength)
      return Rejection{AnalyticsError::kParameterValueTooLong, p.name,
                       "text of parameter " + p.name + " is longer than " + std::to_string(kMaxParameterTextLength) +
                           " characters"};
  }
  return std::nullopt;
}

std::optional<Rejection> CheckUserProperty(std::string_view name, std::string_view value, std::size_t knownNames,
                                           bool isNew) {
  if (auto why = NameProblem(name, kMaxUserPropertyNameLength))
    return Rejection{AnalyticsError::kUserPropertyNameInvalid, std::string(name), "user property name " + *why};
  if (Characters(value) > kMaxUserPropertyValueLength)
    return Rejection{AnalyticsError::kUserPropertyValueTooLong, std::string(name),
                     "value of user property " + std::string(name) + " is longer than " +
                         std::to_string(kMaxUserPropertyValueLength) + " characters"};
  // With 24 known names a new one passes as the 25th; with 25 it is refused, but a known name can
  // still get a new value.
  if (isNew && knownNames >= kMaxUserProperties)
    return Rejection{AnalyticsError::kTooManyUserProperties, std::string(name),
                     "more than " + std::to_string(kMaxUserProperties) + " user properties"};
  return std::nullopt;
}

}  // namespace plat::sdk::firebase
