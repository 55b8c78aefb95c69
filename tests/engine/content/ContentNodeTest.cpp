#include <gtest/gtest.h>

#include "engine/content/ContentNode.h"

using engine::ContentError;
using engine::ContentNode;

namespace {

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
  EXPECT_EQ(levels[0].color("tint").a, 1.0f);
  EXPECT_FLOAT_EQ(levels[0].number("fuel", 0, 62, 62), 62);
  EXPECT_FLOAT_EQ(levels[1].number("fuel", 0, 62, 62), 30);
  EXPECT_EQ(levels[0].place(), "/levels/0");
}

TEST(ContentNode, ErrorsNameTheFileThePlaceAndTheProblem) {
  const auto root = ContentNode::parse(kLevels, "levels.json");
  const auto second = root.items("levels")[1];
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
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const ContentError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ContentNode, UnknownFieldsAndBadSyntaxAreReported) {
  const auto root = ContentNode::parse(R"({"name": "x", "nmae": "typo"})", "bus.json");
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
  EXPECT_THROW(ContentNode::parse("[1e99999]", "huge.json"), ContentError);
}

}  // namespace
