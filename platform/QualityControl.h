#pragma once

namespace platform {

// The quality-control plug-in: two argument-less calls, create and then start. What it watches
// is its own business; here it keeps count so a run can tell whether it was started.
class QualityControl {
 public:
  static void create();
  static void start();

  static int createCalls();
  static int startCalls();
  // Started after having been created.
  static bool running();
};

}  // namespace platform
