#pragma once

#include <memory>
#include <set>

#include "platform/EventLog.h"
#include "platform/Scheduler.h"
#include "platform/StoreReview.h"

namespace platform {

// The review dialog as it behaves on this machine: tickets are handed out, each launches the
// (imaginary) dialog once, and either step can be made to fail.
class LocalStoreReview : public StoreReview {
 public:
  explicit LocalStoreReview(engine::Engine& engine) : scheduler_(Scheduler::create(engine)) {}

  void requestReviewFlow(
      std::function<void(std::optional<ReviewTicket>, ReviewErrorCode)> done) override;
  void launchReviewFlow(std::optional<ReviewTicket> ticket,
                        std::function<void(ReviewErrorCode)> done) override;

  void setRequestError(ReviewErrorCode e) { requestError_ = e; }
  void setLaunchError(ReviewErrorCode e) { launchError_ = e; }
  int requests() const { return requests_; }
  int dialogsShown() const { return dialogsShown_; }
  // Writes every ticket request and dialog launch with its answer as a JSON line of `log`.
  static constexpr const char* kEventsFile = "store-review.jsonl";
  void recordTo(std::shared_ptr<EventLog> log) { log_ = std::move(log); }

 private:
  void record(const char* event, ReviewErrorCode result) const;

  std::shared_ptr<EventLog> log_;
  std::shared_ptr<Scheduler> scheduler_;
  ReviewErrorCode requestError_ = ReviewErrorCode::NoError;
  ReviewErrorCode launchError_ = ReviewErrorCode::NoError;
  std::set<uint64_t> issued_;
  uint64_t nextTicket_ = 1;
  int requests_ = 0;
  int dialogsShown_ = 0;
};

}  // namespace platform
