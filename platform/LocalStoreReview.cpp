/*
 * Simulates a store review in two steps. A request issues a numbered ticket, and a launch spends
 * it. Both settle their outcome during the call, record it if a log is set, and hand it to the
 * callback through the scheduler's post.
 */
#include "platform/LocalStoreReview.h"

namespace platform {

const char* toString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError:
      return "NoError";
    case ReviewErrorCode::StoreNotFound:
      return "StoreNotFound";
    case ReviewErrorCode::InvalidRequest:
      return "InvalidRequest";
    case ReviewErrorCode::ServiceUnavailable:
      return "ServiceUnavailable";
    case ReviewErrorCode::InternalError:
      return "InternalError";
  }
  return "InternalError";
}

void LocalStoreReview::requestReviewFlow(
    std::function<void(std::optional<ReviewTicket>, ReviewErrorCode)> done) {
  ++requests_;
  std::optional<ReviewTicket> ticket;
  if (requestError_ == ReviewErrorCode::NoError) {
    ticket = ReviewTicket{nextTicket_++};
    issued_.insert(ticket->id);
  }
  record("request", requestError_);
  scheduler_->post([done = std::move(done), ticket, e = requestError_] { done(ticket, e); });
}

void LocalStoreReview::launchReviewFlow(std::optional<ReviewTicket> ticket,
                                        std::function<void(ReviewErrorCode)> done) {
  ReviewErrorCode result = launchError_;
  // Erasing makes a ticket single-use: ticket 1 launches once, and a second try finds nothing to
  // erase and gets InvalidRequest. That result overrides a set launch error, and a launch failing
  // with such an error still spends its ticket.
  if (!ticket || issued_.erase(ticket->id) == 0) result = ReviewErrorCode::InvalidRequest;
  if (result == ReviewErrorCode::NoError) ++dialogsShown_;
  record("launch", result);
  scheduler_->post([done = std::move(done), result] { done(result); });
}

void LocalStoreReview::record(const char* event, ReviewErrorCode result) const {
  if (log_) log_->append({{"event", event}, {"outcome", toString(result)}});
}

}  // namespace platform
