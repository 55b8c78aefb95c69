/*
 * Feeds small JSON texts and files to ContentNode and pins down both the values read back and the
 * exact wording of the errors. A node comes from parse or load, is narrowed with items or field,
 * and is read by typed getters, where numbers also take the range they must lie in. A failed read
 * throws ContentError, which carries file, place and problem apart as well as joined in what().
 * The tables of errors hold each read as a closure, so that the throw happens inside the loop's
 * try block and not while the table is built.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentNode.h"

#include <fstream>

#include "support/TempDir.h"

using engine::ContentError;
using engine::ContentNode;

namespace {

// The two levels differ on purpose: only the second has fuel, and the tints have three and four
// numbers, so optional values are met both present and absent.
const char* kLevels = R"({
  "levels": [
    {"name": "First", "time": 90.5, "reward": 300, "night": false,
     "spawn": [1, 0, -2], "tint": [1, 0.5, 0]},
    {"name": "Second", "time": 120, "reward": 450, "night": true,
     "spawn": [0, 0, 0], "tint": [0, 0, 1, 0.5], "fuel": 30}
  ]
})";

TEST(ContentNode, ReadsTypedValuesWithFallbacks) {
  const auto root = ContentNode::parse(kLevels, "levels.json");
  const auto levels = root.items("levels");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[0].text("name"), "First");
  EXPECT_FLOAT_EQ(levels[0].number("time", 0, 600), 90.5f);
  EXPECT_FLOAT_EQ(levels[1].number("time", 0, 600), 120) << "whole numbers read as numbers";
  EXPECT_EQ(levels[1].integer("reward", 0, 10000), 450);
  EXPECT_TRUE(levels[1].flag("night"));
  EXPECT_EQ(levels[0].vec3("spawn"), (engine::Vec3{1, 0, -2}));
  EXPECT_EQ(levels[1].color("tint"), (engine::Color{0, 0, 1, 0.5f}));
  // A tint of three numbers is a full colour, with its alpha filled in as 1.
  EXPECT_EQ(levels[0].color("tint").a, 1.0f);
  // The fourth argument is the fallback: the first level has no fuel and gives 62, while the
  // second gives the 30 it holds.
  EXPECT_FLOAT_EQ(levels[0].number("fuel", 0, 62, 62), 62);
  EXPECT_FLOAT_EQ(levels[1].number("fuel", 0, 62, 62), 30);
  EXPECT_EQ(levels[0].place(), "/levels/0");
}

TEST(ContentNode, ErrorsNameTheFileThePlaceAndTheProblem) {
  const auto root = ContentNode::parse(kLevels, "levels.json");
  const auto second = root.items("levels")[1];
  // A missing field is reported at the place of the object that lacks it, /levels/1, and a wrong
  // value at its own place. The last two cases turn on the lists: the second tint has four
  // numbers, so vec3 refuses its length, while the first spawn has a length that color accepts and
  // fails only at index 2, where -2 lies outside 0..1.
  const struct {
    std::function<void()> read;
    const char* message;
  } cases[] = {
      {[&] { second.integer("reward", 0, 400); },
       "levels.json: /levels/1/reward: should be within 0..400, not 450"},
      {[&] { root.items("levels")[0].integer("time", 0, 400); },
       "levels.json: /levels/0/time: should be a whole number, not a number"},
      {[&] { second.text("missing"); }, "levels.json: /levels/1: 'missing' is missing"},
      {[&] { second.flag("name"); },
       "levels.json: /levels/1/name: should be true or false, not a text"},
      {[&] { second.vec3("tint"); },
       "levels.json: /levels/1/tint: should be a list of 3 numbers [x, y, z]"},
      {[&] { root.items("levels")[0].color("spawn"); },
       "levels.json: /levels/0/spawn/2: should be within 0..1, not -2"},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      // Reached only when the read did not throw. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ContentNode, UnknownFieldsAndBadSyntaxAreReported) {
  const auto root = ContentNode::parse(R"({"name": "x", "nmae": "typo"})", "bus.json");
  // The value is dropped but the call counts: a field that has been read is known to finish(),
  // which leaves 'nmae' as the one to report.
  root.text("name");
  try {
    root.finish();
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_STREQ(e.what(), "bus.json: /: 'nmae' is not a known field here");
  }
  try {
    ContentNode::parse("{\n  \"a\": 1,\n  \"b\": ]\n}", "broken.json");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "broken.json");
    EXPECT_EQ(e.place(), "line 3, column 8");
    EXPECT_EQ(e.problem(), "not valid JSON");
  }
  EXPECT_THROW(ContentNode::load("/nonexistent/file.json"), ContentError);
  // The number overflows a double, and parse refuses it although nothing asks for the value.
  EXPECT_THROW(ContentNode::parse("[1e99999]", "huge.json"), ContentError);
  // Brackets alone, 30 000 deep: refused at once, not parsed into gigabytes of places.
  try {
    ContentNode::parse(std::string(30000, '['), "deep.json");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.problem(), "lists or objects nested deeper than 256");
  }
  // 200 levels stay below the limit of 256, so the depth check must let them through.
  EXPECT_NO_THROW(ContentNode::parse(std::string(200, '[') + std::string(200, ']'), "ok.json"));
}

TEST(ContentNode, NumbersBeyondReachAreReportedWhereTheyStand) {
  const struct {
    std::function<void()> read;
    const char* message;
  } cases[] = {
      {[] { ContentNode::parse(R"({"bus": {"speed": [1, -1e400]}})", "bus.json"); },
       "bus.json: /bus/speed/1: holds a number too large to read"},
      {[] {
         // Unlike -1e400 above, this number still fits a floating-point value, so parse accepts it
         // and the error comes only when integer() asks for something within 0..1000.
         ContentNode::parse(R"({"reward": 123456789012345678901234567890})", "levels.json")
             .integer("reward", 0, 1000);
       },
       "levels.json: /reward: should be within 0..1000, not a 30-digit whole number"},
  };
  for (const auto& c : cases) {
    try {
      c.read();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
  // A later key of the same name replaces the huge number, and what it said of it.
  EXPECT_EQ(ContentNode::parse(R"({"reward": -123456789012345678901234567890, "reward": 0})",
                               "levels.json")
                .integer("reward", 0, 1000),
            0);
  // still a plain number where a number is asked for
  EXPECT_FLOAT_EQ(
      ContentNode::parse(R"({"far": 100000000000000000000})", "x.json").number("far", 0, 1e30f),
      1e20f);
}

TEST(ContentNode, AHugeValueIsCutInTheMessageButThePlaceIsKept) {
  // 50 << 20 is 52428800 characters, far more than any message should carry.
  const std::string huge(50 << 20, 'x');
  const auto root = ContentNode::parse(R"({"kind": ")" + huge + R"("})", "road.json");
  try {
    // The whole text goes into the problem, so the shortening has to happen inside the error and
    // must spare the file and place in front.
    root.field("kind").fail("should be box or cylinder, not '" + root.text("kind") + "'");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.place(), "/kind");
    EXPECT_LT(std::string_view(e.what()).size(), 1000u);
    EXPECT_EQ(std::string_view(e.what()).substr(0, 48),
              "road.json: /kind: should be box or cylinder, not");
  }
}

TEST(ContentNode, AFileThatIsADirectoryOrTooLargeIsRefusedByName) {
  testing_support::TempDir dir{"route62-content"};
  std::filesystem::create_directory(dir / "levels.json");
  std::ofstream(dir / "huge.json");
  // 1 << 36 is the 68719476736 of the expected message. The file has to exist before it can be
  // resized, hence the empty stream above.
  std::filesystem::resize_file(dir / "huge.json", uintmax_t{1} << 36);  // sparse
  for (const auto& [file, problem] :
       {std::pair{dir / "levels.json", std::string("is a directory, not a file")},
        {dir / "huge.json", "is 68719476736 bytes, more than the limit of " +
                                std::to_string(engine::kContentFileLimit) + " bytes"}}) {
    try {
      ContentNode::load(file);
      ADD_FAILURE() << file;
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_EQ(e.problem(), problem);
    }
  }
}

}  // namespace
