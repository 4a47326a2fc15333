/*
 * Writes records to JSON text and reads them back, with the fields named once in a macro beside
 * each type. The tests fix the text format, the float precision, the handling of missing and
 * unknown keys, and the error messages. A failed read must leave the record untouched, while a
 * successful one replaces it whole. Wrong values are reported by their path in the document,
 * syntax errors by their position in the text.
 */
#include "platform/util/json_record.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sample {

struct Point {
  int id = 0;
  float x = 0, y = 0, z = 0;
};
// The order of the names here is the order of the keys in the text.
PLAT_JSON_RECORD(Point, id, x, y, z)

enum class Kind : std::uint8_t { Circle = 0, Board = 1 };

// Name, stamp and locked have defaults other than empty, zero and false, so the tests can tell a
// default from a zeroed field.
struct Level {
  std::string name = "untitled";
  std::uint32_t stamp = 7;
  bool locked = true;
  Kind kind = Kind::Circle;
  std::vector<Point> objs;
  std::map<std::string, int> counts;
};
PLAT_JSON_RECORD(Level, name, stamp, locked, kind, objs, counts)

class Hidden {
 public:
  int value() const { return value_; }
  // Stands inside the class to reach the private member; the key is the member's name, underscore
  // included.
  PLAT_JSON_RECORD_INTRUSIVE(Hidden, value_)

 private:
  int value_ = 5;
};

}  // namespace sample

namespace plat {
namespace {

using sample::Level;
using sample::Point;

TEST(JsonRecord, WritesOneLineInDeclaredOrderWithShortestFloats) {
  // Printed as a double, -1.2f would come out as -1.2000000476837158; the shortest text that gives
  // the same float is -1.2.
  EXPECT_EQ(ToJson(Point{0, -1.2f, 1.6f, 0.0f}), R"({"id":0,"x":-1.2,"y":1.6,"z":0.0})");

  Level level;
  level.objs = {{3, 0.1f, 100.0f, -0.5f}};
  // Inserted as b, a but written as a, b, because std::map keeps its keys sorted.
  level.counts = {{"b", 2}, {"a", 1}};
  EXPECT_EQ(ToJson(level),
            R"({"name":"untitled","stamp":7,"locked":true,"kind":0,)"
            R"("objs":[{"id":3,"x":0.1,"y":100.0,"z":-0.5}],"counts":{"a":1,"b":2}})");
}

TEST(JsonRecord, FloatsReadBackToTheSameBits) {
  // Values whose shortest form needs all nine digits, and extremes of the float range.
  for (float v : {0.1f, 1.0f / 3.0f, 16777216.0f, 1.17549435e-38f, 3.40282347e38f, -2.5e-45f}) {
    // The negated and halved values widen the range: -2.5e-45f is stored as two of the smallest
    // float steps, and its half is a single one.
    Point p{1, v, -v, v / 2};
    Point back;
    ASSERT_TRUE(FromJson(ToJson(p), back, nullptr)) << ToJson(p);
    EXPECT_EQ(back.x, p.x);
    EXPECT_EQ(back.y, p.y);
    EXPECT_EQ(back.z, p.z);
  }
}

struct Precise {
  double ratio = 0;
};
PLAT_JSON_RECORD(Precise, ratio)

TEST(JsonRecord, ADoubleFieldReadsAtTheStoredPrecisionSoItSavesAndReadsBackTheSame) {
  // Whole numbers beyond a float's 24 bits were read exactly but written as floats.
  const struct {
    const char* text;
    // The number in the text rounded to the nearest float: 16777217 is 2^24 + 1, which a float
    // cannot hold, so it becomes 16777216.
    double value;
  } cases[] = {
      {R"({"ratio":4294967295})", 4294967296.0},
      {R"({"ratio":16777217})", 16777216.0},
      {R"({"ratio":-9223372036854775807})", -9223372036854775808.0},
      {R"({"ratio":18446744073709551615})", 18446744073709551616.0},
      {R"({"ratio":0.1})", static_cast<double>(0.1f)},
      {R"({"ratio":7})", 7.0},
  };
  for (const auto& c : cases) {
    Precise read, back;
    std::string error;
    ASSERT_TRUE(FromJson(c.text, read, &error)) << c.text << ": " << error;
    EXPECT_EQ(read.ratio, c.value) << c.text;
    // The second trip must change nothing, so that saving a loaded record again does not make its
    // values drift.
    ASSERT_TRUE(FromJson(ToJson(read), back, &error)) << ToJson(read) << ": " << error;
    EXPECT_EQ(back.ratio, read.ratio) << c.text << " saved as " << ToJson(read);
  }
}

TEST(JsonRecord, ReadsAnyOrderAndWhitespaceIgnoresUnknownKeysAndDefaultsMissingOnes) {
  Level level;
  std::string error;
  // Unknown keys are skipped with everything nested in them, both in the level and inside a point.
  ASSERT_TRUE(FromJson(" {\n\t\"objs\" : [ {\"z\":3, \"id\":2, \"extra\":[1,{}]} ],\r\n"
                       "  \"unknown\" : {\"deep\":null}, \"name\":\"m1\" } ",
                       level, &error))
      << error;
  EXPECT_EQ(level.name, "m1");
  EXPECT_EQ(level.stamp, 7u) << "missing key keeps the default";
  EXPECT_TRUE(level.locked);
  ASSERT_EQ(level.objs.size(), 1u);
  EXPECT_EQ(level.objs[0].id, 2);
  EXPECT_EQ(level.objs[0].x, 0.0f);
  EXPECT_EQ(level.objs[0].z, 3.0f) << "an integer is a valid float";
}

TEST(JsonRecord, MissingKeysTakeTheDefaultsNotTheOldValues) {
  Level level;
  level.name = "kept?";
  level.stamp = 99;
  // Reading is not a merge: even an empty object resets each field, so values set beforehand are
  // lost.
  ASSERT_TRUE(FromJson("{}", level, nullptr));
  EXPECT_EQ(level.name, "untitled");
  EXPECT_EQ(level.stamp, 7u);
}

TEST(JsonRecord, IntrusiveRecordReachesPrivateFields) {
  sample::Hidden h;
  ASSERT_TRUE(FromJson(R"({"value_":12})", h, nullptr));
  EXPECT_EQ(h.value(), 12);
  EXPECT_EQ(ToJson(h), R"({"value_":12})");
}

TEST(JsonRecord, WholeNumbersWrittenAsFloatsReadIntoIntegers) {
  Point p;
  // Accepted because 4.0 has no fraction; 1.5 for the same field is refused in the next test.
  ASSERT_TRUE(FromJson(R"({"id":4.0})", p, nullptr));
  EXPECT_EQ(p.id, 4);
}

TEST(JsonRecord, BadInputGivesAnErrorThatSaysWhatAndWhereAndLeavesTheRecordAlone) {
  struct Case {
    const char* text;
    const char* expectedInError;
  };
  // Paths give array elements by index and write a slash within a key as ~1. The range depends on
  // the field: 300 does not fit the one-byte Kind. 1e30 parses and only then fails as an integer,
  // while 1e39 is beyond a float and already fails in the parser, which is why that error gives a
  // byte and no path.
  const Case cases[] = {
      {R"({"name":5})", "at /name: expected a string, found number"},
      {R"({"stamp":"7"})", "at /stamp: expected an integer, found string"},
      {R"({"stamp":-1})", "at /stamp: number -1 is out of range"},
      {R"({"stamp":1e30})", "at /stamp: number 1e+30 is out of range"},
      {R"({"kind":300})", "at /kind: number 300 is out of range"},
      {R"({"locked":1})", "at /locked: expected a boolean, found number"},
      {R"({"objs":[{"id":1},{"id":1.5}]})", "at /objs/1/id: expected an integer, found 1.5"},
      {R"({"objs":[{"x":null}]})", "at /objs/0/x: expected a number, found null"},
      {R"({"objs":[{"x":1e39}]})", "number overflow parsing '1e39' (byte 18)"},
      {R"({"objs":{"id":1}})", "at /objs: expected an array, found object"},
      {R"({"objs":[3]})", "at /objs/0: expected an object, found number"},
      {R"({"counts":{"a/b":"x"}})", "at /counts/a~1b: expected an integer, found string"},
      {R"([1,2])", "expected an object, found array"},
      {"", "line 1, column 1"},
      {"{\"name\":\"a\",\n\"stamp\":}", "line 2, column 9"},
      {R"({"name":"a")", "unexpected end of input"},
      {"{\"name\":\"\xff\"}", "invalid string"},
      {"{} trailing", "expected end of input"},
  };
  for (const Case& c : cases) {
    Level level;
    // Neither the defaults nor any of the texts give this name, so both a partial read and a reset
    // would show.
    level.name = "before";
    std::string error;
    EXPECT_FALSE(FromJson(c.text, level, &error)) << c.text;
    EXPECT_NE(error.find(c.expectedInError), std::string::npos) << c.text << " gave: " << error;
    EXPECT_EQ(level.name, "before") << c.text;
  }
}

TEST(JsonRecord, ParseErrorsGiveTheByteOffset) {
  Json j;
  std::string error;
  ASSERT_FALSE(ParseJson(R"({"a": tru})", j, &error));
  // Bytes count from 1; the tenth is the closing brace, found where the "e" of true should be.
  EXPECT_NE(error.find("(byte 10)"), std::string::npos) << error;
}

TEST(JsonRecord, InvalidUtf8InAStringIsWrittenWithReplacementNotAnException) {
  Level level;
  // The literal is split because "\xffb" would be read as one hex escape.
  level.name = "a\xff" "b";
  std::string text = ToJson(level);
  EXPECT_NE(text.find("\"name\":\"a\xEF\xBF\xBD" "b\""), std::string::npos) << text;
  Level back;
  // The text is valid JSON, but the bad byte is gone for good: the name reads back with U+FFFD in
  // its place.
  EXPECT_TRUE(FromJson(text, back, nullptr));
}

TEST(JsonRecord, TopLevelVectorsAndPrettyPrinting) {
  std::vector<Point> points;
  std::string error;
  ASSERT_TRUE(FromJson(R"([{"id":1},{"id":2}])", points, &error)) << error;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[1].id, 2);
  // The second argument is the indent per level; without it the text is one line.
  EXPECT_EQ(ToJson(Point{}, 1), "{\n \"id\": 0,\n \"x\": 0.0,\n \"y\": 0.0,\n \"z\": 0.0\n}");
}

}  // namespace
}  // namespace plat
