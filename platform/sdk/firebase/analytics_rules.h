#pragma once
// The analytics service's documented limits, as the real SDK applies them before anything
// leaves the device. What breaks a rule is dropped, and the SDK logs an event
// "firebase_error" in its place whose parameter "firebase_error" is one of these codes.
//
//   event names        1-40 characters of [A-Za-z0-9_], starting with a letter, without the
//                      reserved prefixes "firebase_", "google_", "ga_"
//   parameters         at most 25 per event; names as event names; text values <= 100 characters
//   user properties    names 1-24 characters, as event names; values <= 36 characters; at most
//                      25 different names per installation
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace plat::sdk::firebase {

// One typed event parameter (analytics::Parameter of the real SDK).
struct Parameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

enum class AnalyticsError : int {
  kEventNameInvalid = 2,
  kParameterNameInvalid = 3,
  kParameterValueTooLong = 4,
  kTooManyParameters = 5,
  kUserPropertyNameInvalid = 6,
  kUserPropertyValueTooLong = 7,
  kTooManyUserProperties = 8,
};

struct Rejection {
  AnalyticsError code;
  std::string offending;  // the name (event, parameter or property) that broke the rule
  std::string reason;     // one line for the log
};

inline constexpr std::size_t kMaxEventNameLength = 40;
inline constexpr std::size_t kMaxParameters = 25;
inline constexpr std::size_t kMaxParameterNameLength = 40;
inline constexpr std::size_t kMaxParameterTextLength = 100;
inline constexpr std::size_t kMaxUserPropertyNameLength = 24;
inline constexpr std::size_t kMaxUserPropertyValueLength = 36;
inline constexpr std::size_t kMaxUserProperties = 25;

// Why this name fails the naming rule for names up to `maxLength`; nullopt when it passes.
std::optional<std::string> NameProblem(std::string_view name, std::size_t maxLength);

std::optional<Rejection> CheckEvent(std::string_view name, std::span<const Parameter> params);
// `knownNames` is how many different properties the installation has set; `isNew` whether
// this name is not among them.
std::optional<Rejection> CheckUserProperty(std::string_view name, std::string_view value, std::size_t knownNames,
                                           bool isNew);

}  // namespace plat::sdk::firebase
