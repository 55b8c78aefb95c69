/*
 * Checks the on-disk notification service by way of its JSON file. Each test works on one path in
 * its own temporary directory, and a second service built on that path plays the part of a
 * restart. The cases cover replacing and cancelling by id, refused sends, and a file that can't be
 * used. Expected times rest on the fixture's fixed clock.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/LocalNotifications.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;

class LocalNotificationsTest : public testing_support::EngineTest {
 protected:
  std::filesystem::path file() const { return dir / platform::LocalNotifications::kFileName; }
  // Registers the channel on each call; with a damaged file this has to finish without throwing
  // and without rewriting the file.
  platform::LocalNotifications service() {
    platform::LocalNotifications s(engine(), file());
    s.registerChannel({.id = "Daily", .name = "Daily CH", .description = "Generic notifications"});
    return s;
  }
  platform::Notification reminder(std::chrono::hours in) {
    return {.title = "route62",
            .text = "Come back",
            .fireTime = engine().wallClock().localNow() + in,
            .repeatInterval = 24h};
  }
  std::string fileText() const {
    std::ifstream in(file());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The base TearDown() shuts the engine down before this member is destroyed, so the directory
  // outlives the engine.
  testing_support::TempDir dir{"route62-notifications"};
};

TEST_F(LocalNotificationsTest, PendingNotificationsAreKeptInAReadableFileAcrossRestarts) {
  {
    auto s = service();
    s.send(reminder(24h), 1234, "Daily");
    s.send(reminder(2h), 7, "Daily");
    s.send(reminder(48h), 1234, "Daily");  // the same id replaces
    s.cancel(7);
    s.cancel(99);  // not pending: nothing happens
  }
  const auto json = nlohmann::json::parse(fileText());
  ASSERT_EQ(json["pending"].size(), 1u);
  EXPECT_EQ(json["pending"][0]["id"], 1234);
  EXPECT_EQ(json["pending"][0]["channel"], "Daily");
  EXPECT_EQ(json["pending"][0]["text"], "Come back");
  // The clock stands at 12:00 UTC on 14 March, 13:00 local; 48 hours on is the 16th, so the third
  // send's time replaced the first one's.
  EXPECT_EQ(json["pending"][0]["firstTime"], "2026-03-16T13:00:00");  // local: UTC+1
  EXPECT_EQ(json["pending"][0]["repeatSeconds"], 86400);
  EXPECT_EQ(json["channels"][0]["description"], "Generic notifications");

  // Built without service(), so the one channel counted below can only come from the file.
  platform::LocalNotifications again(engine(), file());
  EXPECT_EQ(again.status(1234), platform::NotificationStatus::Scheduled);
  EXPECT_EQ(again.status(7), platform::NotificationStatus::Unknown);
  ASSERT_EQ(again.pending().size(), 1u);
  EXPECT_EQ(again.pending()[0].notification.fireTime, engine().wallClock().localNow() + 48h);
  EXPECT_EQ(again.channels().size(), 1u);
}

TEST_F(LocalNotificationsTest, RefusesWhatTheDeviceWouldRefuse) {
  auto s = service();
  EXPECT_THROW(s.send(reminder(1h), 1, "Elsewhere"), platform::NotificationError);
  auto backwards = reminder(1h);
  backwards.repeatInterval = -1h;
  EXPECT_THROW(s.send(backwards, 1, "Daily"), platform::NotificationError);
  s.setFailure("send", "The service is busy.");
  try {
    s.send(reminder(1h), 1, "Daily");
    FAIL() << "sent";
  } catch (const platform::NotificationError& e) {
    EXPECT_STREQ(e.what(), "The service is busy.");
  }
  // An empty text lifts the failure, so the same send now goes through.
  s.setFailure("send", "");
  s.send(reminder(1h), 1, "Daily");
  EXPECT_EQ(s.pending().size(), 1u);
}

TEST_F(LocalNotificationsTest, ADamagedFileIsLeftAsItIsAndNamedInEveryAnswer) {
  // The first text is cut off and isn't JSON; the second parses, but its entry has an id and
  // nothing else.
  for (const char* damaged :
       {"{\"pending\": [", "{\"channels\": [], \"pending\": [{\"id\": 1}]}"}) {
    std::ofstream(file(), std::ios::trunc) << damaged;
    // Cleared so that the second round can't pass on a message logged in the first.
    log().clear();
    auto s = service();
    EXPECT_TRUE(log().mentions(file().string())) << damaged;
    EXPECT_THROW(s.status(1234), platform::NotificationError);
    try {
      s.send(reminder(24h), 1234, "Daily");
      FAIL() << "sent over " << damaged;
    } catch (const platform::NotificationError& e) {
      EXPECT_NE(std::string(e.what()).find(file().string()), std::string::npos) << e.what();
    }
    // Unlike status() and send(), pending() doesn't throw here but answers with an empty list.
    EXPECT_TRUE(s.pending().empty());
    EXPECT_EQ(fileText(), damaged);
  }
}

}  // namespace
