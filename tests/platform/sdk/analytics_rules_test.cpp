// The analytics service's limits, as the stand-in applies them before recording anything.
#include "platform/sdk/firebase/analytics_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plat::sdk::firebase {
namespace {

// Reduces the check's result to its code, so that nullopt means accepted and a test can compare
// with one expected error directly.
std::optional<AnalyticsError> EventCode(const std::string& name, const std::vector<Parameter>& params = {}) {
  auto r = CheckEvent(name, params);
  return r ? std::optional(r->code) : std::nullopt;
}

TEST(AnalyticsRules, EventNames) {
  struct Case {
    std::string name;
    bool ok;
  };
  // The 40 and 41 character names sit on either side of the length limit. The other refusals cover
  // an empty name, a first character that is not a letter, characters outside letters, digits and
  // underscore, and the reserved prefixes.
  const Case cases[] = {
      {"game_start", true},
      {"a", true},
      {"ad_scene_show", true},
      {std::string(40, 'e'), true},
      {std::string(41, 'e'), false},
      {"", false},
      {"1st_event", false},
      {"_private", false},
      {"game-start", false},
      {"game start", false},
      {"caf\xC3\xA9", false},
      {"firebase_thing", false},
      {"google_x", false},
      {"ga_session", false},
      {"gax", true},  // only the prefix with its underscore is reserved
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventCode(c.name), c.ok ? std::nullopt : std::optional(AnalyticsError::kEventNameInvalid)) << c.name;
  }
}

TEST(AnalyticsRules, ParametersCountNamesAndTextLength) {
  std::vector<Parameter> many;
  // The explicit int64 selects the integer kind of parameter value; 1.5 and std::string below
  // select the other two.
  for (int i = 0; i < 25; ++i) many.push_back({"p" + std::to_string(i), std::int64_t{i}});
  EXPECT_EQ(EventCode("e", many), std::nullopt) << "25 parameters are allowed";
  many.push_back({"p25", std::int64_t{25}});
  EXPECT_EQ(EventCode("e", many), AnalyticsError::kTooManyParameters);

  EXPECT_EQ(EventCode("e", {{"ok_name", 1.5}}), std::nullopt);
  // Parameter names fail under their own error code, for length as well as for a reserved prefix.
  EXPECT_EQ(EventCode("e", {{std::string(41, 'p'), 1.5}}), AnalyticsError::kParameterNameInvalid);
  EXPECT_EQ(EventCode("e", {{"firebase_screen", std::string("x")}}), AnalyticsError::kParameterNameInvalid);
  EXPECT_EQ(EventCode("e", {{"dead_pos", std::string(100, 'x')}}), std::nullopt);
  EXPECT_EQ(EventCode("e", {{"dead_pos", std::string(101, 'x')}}), AnalyticsError::kParameterValueTooLong);
  // Characters, not bytes: 100 two-byte characters fit.
  std::string wide;
  // Each round adds one character of two bytes, so the text ends at 200 bytes but 100 characters.
  for (int i = 0; i < 100; ++i) wide += "\xC3\xA9";
  EXPECT_EQ(EventCode("e", {{"source", wide}}), std::nullopt);
}

TEST(AnalyticsRules, UserProperties) {
  // The third argument is how many properties are already set and the fourth whether this name is
  // a new one. With 25 set, a new name is refused while a known one passes.
  EXPECT_FALSE(CheckUserProperty("loginDays", "12", 0, true));
  EXPECT_EQ(CheckUserProperty(std::string(25, 'u'), "1", 0, true)->code, AnalyticsError::kUserPropertyNameInvalid);
  EXPECT_EQ(CheckUserProperty("ga_user", "1", 0, true)->code, AnalyticsError::kUserPropertyNameInvalid);
  // 36 characters is the longest value that passes; 37 is refused.
  EXPECT_FALSE(CheckUserProperty("p", std::string(36, 'v'), 0, true));
  EXPECT_EQ(CheckUserProperty("p", std::string(37, 'v'), 0, true)->code, AnalyticsError::kUserPropertyValueTooLong);
  EXPECT_EQ(CheckUserProperty("p26", "1", 25, true)->code, AnalyticsError::kTooManyUserProperties);
  EXPECT_FALSE(CheckUserProperty("p1", "2", 25, false)) << "a known property may change its value";
}

}  // namespace
}  // namespace plat::sdk::firebase
