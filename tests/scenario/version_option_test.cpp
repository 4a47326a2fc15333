// `tangent --version`: what a packaged game says it is, whatever else is on the command line.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/app/engine_config.h"

namespace {

TEST(VersionOption, PrintsTheVersionAndStartsNoGameWhereverItStands) {
  EXPECT_TRUE(std::regex_match(plat::VersionText(), std::regex("tangent [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << plat::VersionText();
  const std::vector<std::vector<std::string>> lines = {
      {"--version"},
      {"--headless", "--max-frames", "5", "--version"},
      {"--version", "--no-such-option"},  // answered before the rest is read, as --help is
  };
  for (const auto& args : lines) {
    plat::ParsedArgs parsed = plat::ParseArgs(args);
    EXPECT_FALSE(parsed.config.has_value()) << ::testing::PrintToString(args);
    EXPECT_EQ(parsed.exitCode, 0) << ::testing::PrintToString(args);
    EXPECT_EQ(parsed.message, plat::VersionText()) << ::testing::PrintToString(args);
  }
  EXPECT_NE(plat::Usage().find("--version"), std::string::npos);
}

}  // namespace
