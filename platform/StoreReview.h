#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

enum class ReviewErrorCode {
  NoError,
  StoreNotFound,
  InvalidRequest,
  ServiceUnavailable,
  InternalError
};
const char* toString(ReviewErrorCode code);

// Permission to launch the review dialog once, obtained in advance.
struct ReviewTicket {
  uint64_t id = 0;
};

// The store's in-app review dialog. Completions run on the main thread between frames.
class StoreReview {
 public:
  virtual ~StoreReview() = default;
  virtual void requestReviewFlow(
      std::function<void(std::optional<ReviewTicket>, ReviewErrorCode)> done) = 0;
  // Launching without a ticket, or with one already used, fails with InvalidRequest.
  virtual void launchReviewFlow(std::optional<ReviewTicket> ticket,
                                std::function<void(ReviewErrorCode)> done) = 0;
};

}  // namespace platform
