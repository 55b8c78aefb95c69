/*
 * Counts create and start calls in file-wide state that a StaticReset callback sets back to zero
 * and false.
 */
#include "platform/QualityControl.h"

#include "engine/core/StaticReset.h"

namespace platform {

namespace {
int g_creates = 0;
int g_starts = 0;
bool g_running = false;
engine::StaticReset reset([] {
  g_creates = 0;
  g_starts = 0;
  g_running = false;
});
}  // namespace

void QualityControl::create() {
  ++g_creates;
}

void QualityControl::start() {
  ++g_starts;
  // A start before any create is counted but does not set running, and a later create alone does
  // not either.
  if (g_creates > 0) g_running = true;
}

int QualityControl::createCalls() {
  return g_creates;
}
int QualityControl::startCalls() {
  return g_starts;
}
bool QualityControl::running() {
  return g_running;
}

}  // namespace platform
