/*
 * Checks that equal seeds give equal sequences and that ranges keep to their ends.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"

TEST(Random, SameSeedSameSequenceAndRangesKeepTheirBounds) {
  engine::Random a(42), b(42);
  std::set<int> seen;
  bool hitLow = false, hitHigh = false;
  for (int i = 0; i < 20000; ++i) {
    const int v = a.range(3, 7);
    EXPECT_EQ(v, b.range(3, 7));
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 7) << "the top of an integer range is exclusive";
    seen.insert(v);
    const float f = a.range(0.5f, 1.5f);
    // Drawn only to keep b in step with a for the next comparison.
    b.range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
    hitLow |= f < 0.51f;
    hitHigh |= f > 1.49f;
  }
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_TRUE(hitLow && hitHigh);
  // An empty or reversed range gives its first argument.
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(5, 2), 5);
  engine::Random c(43);
  EXPECT_NE(engine::Random(42).next(), c.next());
}
