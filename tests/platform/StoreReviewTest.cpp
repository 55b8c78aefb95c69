/*
 * Checks the two-step review flow, in which a request hands out a ticket and a launch spends it.
 * Answers arrive in a later frame, so each test steps the engine before it looks at them.
 */
#include "platform/LocalStoreReview.h"

#include "support/EngineFixture.h"

namespace {

using platform::ReviewErrorCode;

class StoreReviewTest : public testing_support::EngineTest {};

TEST_F(StoreReviewTest, ATicketLaunchesTheDialogOnce) {
  platform::LocalStoreReview review(engine());
  std::optional<platform::ReviewTicket> ticket;
  review.requestReviewFlow([&](auto t, ReviewErrorCode) { ticket = t; });
  frame();
  ASSERT_TRUE(ticket);
  std::vector<ReviewErrorCode> results;
  // All three launches are made before a frame runs: the first spends the ticket, the second finds
  // it spent and the third has none.
  review.launchReviewFlow(ticket, [&](ReviewErrorCode e) { results.push_back(e); });
  review.launchReviewFlow(ticket, [&](ReviewErrorCode e) { results.push_back(e); });
  review.launchReviewFlow(std::nullopt, [&](ReviewErrorCode e) { results.push_back(e); });
  EXPECT_TRUE(results.empty());
  frame();
  EXPECT_EQ(results, (std::vector{ReviewErrorCode::NoError, ReviewErrorCode::InvalidRequest,
                                  ReviewErrorCode::InvalidRequest}));
  EXPECT_EQ(review.dialogsShown(), 1);
}

TEST_F(StoreReviewTest, ErrorsCanBeProducedOnPurpose) {
  platform::LocalStoreReview review(engine());
  review.setRequestError(ReviewErrorCode::StoreNotFound);
  // Starts out holding a ticket, so the check below proves that the failed request handed back an
  // empty one.
  std::optional<platform::ReviewTicket> ticket{platform::ReviewTicket{99}};
  ReviewErrorCode error = ReviewErrorCode::NoError;
  review.requestReviewFlow([&](auto t, ReviewErrorCode e) {
    ticket = t;
    error = e;
  });
  frame();
  EXPECT_FALSE(ticket);
  EXPECT_STREQ(platform::toString(error), "StoreNotFound");
}

}  // namespace
