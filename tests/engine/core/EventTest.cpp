/*
 * Checks who is called by a single-listener slot and by a many-listener event, also when listeners
 * come and go.
 */
#include <gtest/gtest.h>

#include "engine/core/Event.h"
#include "support/EngineFixture.h"

namespace {

class Listener : public engine::Component {};

class Events : public testing_support::EngineTest {};

TEST_F(Events, CallbackSlotHoldsOnlyTheLastListener) {
  engine::Callback<> slot;
  // An empty slot reports false instead of failing.
  EXPECT_FALSE(slot.invoke());
  int a = 0, b = 0;
  slot.set([&] { ++a; });
  slot.set([&] { ++b; });
  EXPECT_TRUE(slot.invoke());
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(Events, SubscribersChangingDuringAnInvokeAreHandledSafely) {
  engine::Event<> ev;
  std::vector<int> calls;
  engine::Event<>::Id second = 0;
  ev.subscribe([&] {
    calls.push_back(1);
    ev.unsubscribe(second);
    // Removal counts at once, but an addition waits for the next invoke. Each run adds one more,
    // so the second run calls only the first addition.
    ev.subscribe([&] { calls.push_back(3); });
  });
  second = ev.subscribe([&] { calls.push_back(2); });
  ev.invoke();
  EXPECT_EQ(calls, std::vector<int>{1});
  ev.invoke();
  EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST_F(Events, OwnedSubscriptionEndsWithItsOwner) {
  engine::Event<int> ev;
  auto& l = engine().createObject("l").addComponent<Listener>();
  int sum = 0;
  ev.subscribe(l, [&](int v) { sum += v; });
  ev.invoke(2);
  l.object().destroy();
  // The subscription ends once the frame has carried out the destruction.
  frame();
  ev.invoke(5);
  EXPECT_EQ(sum, 2);
  EXPECT_EQ(ev.size(), 0u);
}

}  // namespace
