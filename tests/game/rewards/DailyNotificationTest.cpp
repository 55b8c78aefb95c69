#include <gtest/gtest.h>

#include "game/rewards/DailyNotification.h"
#include "platform/LocalNotifications.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

class DailyNotificationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { useService(); }
  // The device's service as a new run of the app finds it: what the file keeps.
  void useService() {
    auto local = std::make_shared<platform::LocalNotifications>(
        engine(), dir / platform::LocalNotifications::kFileName);
    service = local.get();
    engine().provide<platform::Notifications>(local);
  }
  // The reminder's scene starts, as in a run of the app.
  void startScene(int hours = 24) {
    {
      engine::Engine::ActivationHold hold(engine());
      auto& n = engine().createObject("DailyNotification").addComponent<game::DailyNotification>();
      n.Hours = hours;
      n.MessageText = "Come back";
      n.title = "route62";
    }
    frame();
  }
  // A new run of the app: the flag of the run is down again.
  void restart() {
    game::DailyNotification::isOnceDone = false;
    useService();
  }
  std::vector<platform::PendingNotification> pending() { return service->pending(); }

  testing_support::TempDir dir{"route62-reminder"};
  platform::LocalNotifications* service = nullptr;
};

TEST_F(DailyNotificationTest, EachStartLeavesOneReminderDueHoursAfterIt) {
  startScene();
  EXPECT_EQ(log().count("Notification: Scheduled Success."), 1);
  EXPECT_EQ(log().count("Notification: Daily Notification Canceled."), 0);
  engine().wallClock().advance(3h);
  restart();
  startScene();
  const auto p = pending();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].id, 1234);
  EXPECT_EQ(p[0].channel, "DailyNotification");
  EXPECT_EQ(p[0].notification.title, "route62");
  EXPECT_EQ(p[0].notification.text, "Come back");
  EXPECT_EQ(p[0].notification.fireTime, engine().wallClock().localNow() + 24h);
  EXPECT_EQ(p[0].notification.repeatInterval, 24h);
  EXPECT_EQ(log().count("Notification: Daily Notification Canceled."), 1);
  EXPECT_EQ(log().count("Notification: Scheduled Success."), 2);
  // The scene again in the same run: nothing new.
  engine().wallClock().advance(1h);
  startScene();
  EXPECT_EQ(pending()[0].notification.fireTime, engine().wallClock().localNow() + 23h);
  EXPECT_EQ(log().count("Notification: Scheduled Success."), 2);
}

TEST_F(DailyNotificationTest, FailuresAreLoggedAndOnlyASentReminderCountsAsScheduled) {
  struct Case {
    int hours;
    const char* failing;  // the service call that fails, or none
    const char* line;     // the line that says so
    int pendingAfter;
  };
  for (const Case& c :
       {Case{0, "", "Notification: Hours is 0", 0}, Case{-3, "", "Notification: Hours is -3", 0},
        Case{24, "send", "Notification: Exception in Creating...Refused.", 0},
        Case{24, "status", "Notification: Exception in Scheduling...Refused.", 1}}) {
    log().clear();
    restart();
    for (const auto& p : pending())
      service->cancel(p.id);
    if (*c.failing) service->setFailure(c.failing, "Refused.");
    startScene(c.hours);
    EXPECT_TRUE(log().mentions(c.line)) << c.line;
    EXPECT_EQ(log().count("Notification: Scheduled Success."), c.pendingAfter) << c.line;
    EXPECT_EQ(pending().size(), static_cast<size_t>(c.pendingAfter)) << c.line;
  }
}

}  // namespace
