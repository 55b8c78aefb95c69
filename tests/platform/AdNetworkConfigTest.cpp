/*
 * Checks how the ad network's JSON settings are parsed: units fall back on the file's default
 * field by field, and bad input raises a ContentError that carries the file, the place and the
 * problem as separate texts.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentError.h"
#include "platform/AdUnitBehaviour.h"

namespace {

using platform::AdNetworkConfig;

TEST(AdNetworkConfig, UnitsInheritTheFileDefault) {
  const auto config = AdNetworkConfig::parse(R"({
    "initSeconds": 1.5,
    "default": {"loadSeconds": 2, "fill": false},
    "units": {"inter-high": {"fill": true, "reward": "late"}, "x": {}}
  })",
                                             "adnetwork.json");
  EXPECT_DOUBLE_EQ(config.initSeconds, 1.5);
  // Overrides fill but not loadSeconds, so it gets true from its own entry and 2 from the default.
  // A unit absent from the file takes the default whole, hence fill false.
  const auto& high = config.behaviourOf("inter-high");
  EXPECT_TRUE(high.fill);
  EXPECT_DOUBLE_EQ(high.loadSeconds, 2);
  EXPECT_EQ(high.reward, platform::RewardOutcome::Late);
  EXPECT_FALSE(config.behaviourOf("unknown").fill);
}

struct BadCase {
  const char* text;
  const char* place;
  const char* problem;
};
// Names the case in test listings.
void PrintTo(const BadCase& c, std::ostream* out) {
  *out << c.place;
}

class AdNetworkConfigBad : public testing::TestWithParam<BadCase> {};

TEST_P(AdNetworkConfigBad, NamesFilePlaceAndProblem) {
  const BadCase c = GetParam();
  try {
    (void)AdNetworkConfig::parse(c.text, "adnetwork.json");
    // Reached only if parse returned, so accepting bad text is a failure too.
    FAIL() << "accepted " << c.text;
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.file(), "adnetwork.json");
    EXPECT_EQ(e.place(), c.place);
    EXPECT_EQ(e.problem(), c.problem);
  }
}

// Places are JSON Pointers: an empty one means the whole document, and a slash inside a name is
// written ~1, so the unit a/b appears as a~1b. Text that is not JSON gets a line and column
// instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdNetworkConfigBad,
    testing::Values(BadCase{"{", "line 1, column 2", "not valid JSON"},
                    BadCase{"[]", "", "should be an object"},
                    BadCase{R"({"initSecond": 1})", "", "'initSecond' is not a known field here"},
                    BadCase{R"({"units": {"a/b": {"fill": 1}}})", "/units/a~1b/fill",
                            "should be true or false, not a whole number"},
                    BadCase{R"({"default": {"loadSeconds": -1}})", "/default/loadSeconds",
                            "should be within 0..3600, not -1"},
                    BadCase{R"({"units": {"a": {"reward": "maybe"}}})", "/units/a/reward",
                            "should be \"earned\", \"closed-early\" or \"late\""}));

}  // namespace
