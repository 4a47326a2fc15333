/*
 * Checks the format of random identifiers and the repeatability, ranges and spread of the seeded
 * generator. The seeds are fixed, so the statistical checks give the same result on each run.
 */
#include "platform/util/random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <vector>

namespace plat {
namespace {

TEST(Random, IdentifiersAre32LowerCaseHexDigitsAndDiffer) {
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) {
    // 128 bits at four bits per digit make 32 digits.
    std::string id = RandomId128();
    ASSERT_EQ(id.size(), 32u) << id;
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(Random, SameSeedSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<int> fromA, fromB, fromC;
  for (int i = 0; i < 20; ++i) {
    fromA.push_back(a.Int(0, 1000));
    fromB.push_back(b.Int(0, 1000));
    fromC.push_back(c.Int(0, 1000));
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  a.Seed(42);
  EXPECT_EQ(a.Int(0, 1000), fromA[0]) << "reseeding restarts the sequence";
}

TEST(Random, IntCoversItsHalfOpenRangeEvenly) {
  Random r(7);
  std::array<int, 5> counts{};
  for (int i = 0; i < 50000; ++i) {
    int v = r.Int(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    // Shifts the values -2 to 2 onto the indexes 0 to 4.
    ++counts[v + 2];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 600);  // about 6.7 standard deviations
  EXPECT_EQ(r.Int(5, 5), 5);
  // An empty or reversed range gives the first bound.
  EXPECT_EQ(r.Int(5, 1), 5);
  for (int i = 0; i < 100; ++i) {
    // The width of this range, 2^32 - 1, does not fit in an int.
    int v = r.Int(INT_MIN, INT_MAX);
    EXPECT_LT(v, INT_MAX);
  }
}

TEST(Random, FloatsStayInTheirRanges) {
  Random r(9);
  float lowest = 1, highest = 0;
  int below = 0;
  for (int i = 0; i < 20000; ++i) {
    float u = r.Unit();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    below += u < 0.1f;
    // Bounds may come in either order, and unlike Int the upper one may be returned.
    float f = r.Float(3.0f, -1.5f);
    ASSERT_GE(f, -1.5f);
    ASSERT_LE(f, 3.0f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  // The standard deviation is about 42, so 250 is nearly six of them.
  EXPECT_NEAR(below, 2000, 250);
  EXPECT_EQ(r.Float(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace plat
