/*
 * Checks how one stored value reads through each typed getter. A parameterised test runs every
 * Case through the getters, and a separate test covers a value that was never set.
 */
#include "platform/RemoteValue.h"

#include <gtest/gtest.h>

namespace {

using platform::RemoteConfigValue;
using platform::RemoteValue;
using platform::ValueSource;

struct Case {
  RemoteValue value;
  bool asBool;
  int64_t asLong;
  double asDouble;
  std::string asString;
};
// Names the case in test listings.
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.asString;
}

class RemoteValueConversion : public testing::TestWithParam<Case> {};

TEST_P(RemoteValueConversion, ReadsEveryType) {
  const Case c = GetParam();
  const RemoteConfigValue v(c.value, ValueSource::Remote);
  EXPECT_EQ(v.BooleanValue(), c.asBool);
  EXPECT_EQ(v.LongValue(), c.asLong);
  EXPECT_DOUBLE_EQ(v.DoubleValue(), c.asDouble);
  EXPECT_EQ(v.StringValue(), c.asString);
}

// Numbers and texts follow different rules for booleans: -7 is true, but the text "12" is false
// and "TRUE" is true. As a long, 2.75 loses its fraction and gives 2, "1e300" is too large and
// stops at INT64_MAX, and a text that is no number gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteValueConversion,
    testing::Values(Case{true, true, 1, 1, "true"}, Case{int64_t{-7}, true, -7, -7, "-7"},
                    Case{2.75, true, 2, 2.75, "2.75"},
                    Case{std::string("TRUE"), true, 0, 0, "TRUE"},
                    Case{std::string("12"), false, 12, 12, "12"},
                    Case{std::string("1e300"), false, INT64_MAX, 1e300, "1e300"},
                    Case{std::string("junk"), false, 0, 0, "junk"}));

TEST(RemoteValue, MissingReadsAsStaticEmpty) {
  const RemoteConfigValue v;
  EXPECT_FALSE(v.BooleanValue());
  EXPECT_EQ(v.LongValue(), 0);
  EXPECT_EQ(v.StringValue(), "");
  EXPECT_EQ(v.Source(), ValueSource::Static);
}

}  // namespace
