/*
 * Drives a LocalVantor through defaults, fetching, activation, dependency checks and event
 * logging. What it serves comes from serve() or from a file in the test's directory. Results
 * arrive through callbacks while the engine runs frames, so a test makes a call, steps the engine
 * and then checks. Fetched values become readable only after activate() and a further frame.
 */
#include "platform/LocalVantor.h"

#include <fstream>

#include "engine/content/ContentError.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using platform::DependencyStatus;
using platform::LocalVantor;
using platform::TaskStatus;

class LocalVantorTest : public testing_support::EngineTest {
 protected:
  // Opening the stream truncates, so a second call replaces the served text. The temporary stream
  // closes at the end of the statement, before the service can read the file.
  void writeServed(const std::string& text) {
    std::ofstream(dir / LocalVantor::kServedFile) << text;
  }

  testing_support::TempDir scratch{"r62-vantor"};
  // Has to stay below scratch, whose path it copies: members are initialised in the order of
  // declaration.
  std::filesystem::path dir = scratch.path();
};

TEST_F(LocalVantorTest, DefaultsThenFetchedValuesAfterActivation) {
  LocalVantor v(engine());
  v.serve({.values = {{"SDKEnableLogs", true}, {"Count", int64_t{5}}}});
  v.setDefaults({{"SDKEnableLogs", false}, {"Other", std::string("x")}}, [] {});
  EXPECT_FALSE(v.getValue("SDKEnableLogs").BooleanValue());
  EXPECT_EQ(v.getValue("SDKEnableLogs").Source(), platform::ValueSource::Default);
  std::optional<TaskStatus> fetched;
  v.fetch(std::chrono::hours(12), [&](TaskStatus s) { fetched = s; });
  runFor(0.5);
  ASSERT_EQ(fetched, TaskStatus::Completed);
  EXPECT_FALSE(v.getValue("SDKEnableLogs").BooleanValue());  // not active yet
  bool changed = false;
  v.activate([&](bool c) { changed = c; });
  frame();
  EXPECT_TRUE(changed);
  EXPECT_TRUE(v.getValue("SDKEnableLogs").BooleanValue());
  EXPECT_EQ(v.getValue("Count").LongValue(), 5);
  // "Other" has only a default and keeps it after activation, since the fetched set doesn't name
  // it; "Missing" is in neither set and so reads as Static.
  EXPECT_EQ(v.getValue("Other").StringValue(), "x");
  EXPECT_EQ(v.getValue("Missing").Source(), platform::ValueSource::Static);
}

TEST_F(LocalVantorTest, FetchWithinTheCacheExpiryKeepsTheCachedValues) {
  LocalVantor v(engine(), dir);
  writeServed(R"({"values": {"k": 1}})");
  v.fetch(std::chrono::hours(12), [](TaskStatus) {});
  runFor(0.5);
  v.activate([](bool) {});
  frame();
  writeServed(R"({"values": {"k": 2}})");
  // The wall clock is fixed, so this fetch falls within 12 hours of the first and k stays 1
  // although the file now says 2.
  v.fetch(std::chrono::hours(12), [](TaskStatus) {});
  runFor(0.5);
  v.activate([](bool) {});
  frame();
  EXPECT_EQ(v.getValue("k").LongValue(), 1);
  // 13 hours is past the 12-hour expiry, so the next fetch takes the new file.
  engine().wallClock().advance(std::chrono::hours(13));
  v.fetch(std::chrono::hours(12), [](TaskStatus) {});
  runFor(0.5);
  v.activate([](bool) {});
  frame();
  EXPECT_EQ(v.getValue("k").LongValue(), 2);
  // Counts the calls made, including the one answered from the cache.
  EXPECT_EQ(v.fetchCalls(), 3);
}

TEST_F(LocalVantorTest, ServedFileSetsDependencyAndFetchOutcome) {
  LocalVantor v(engine(), dir);
  // Zero seconds takes away the wait, yet the callbacks still come no earlier than the next frame.
  writeServed(R"({"dependencyStatus": "UnavailableMissing", "fetch": "canceled", "seconds": 0})");
  std::optional<DependencyStatus> status;
  std::optional<TaskStatus> fetched;
  v.checkAndFixDependencies([&](DependencyStatus s) { status = s; });
  v.fetch(std::chrono::seconds(0), [&](TaskStatus s) { fetched = s; });
  EXPECT_FALSE(status);  // never inside the call
  frame();
  EXPECT_EQ(status, DependencyStatus::UnavailableMissing);
  EXPECT_EQ(fetched, TaskStatus::Canceled);
}

TEST_F(LocalVantorTest, UnusableServedFileIsLoggedAndFails) {
  LocalVantor v(engine(), dir);
  // A list is no valid value, and this one entry makes the whole file unusable: the dependency
  // check and the fetch both fail.
  writeServed(R"({"values": {"k": [1]}})");
  std::optional<DependencyStatus> status;
  std::optional<TaskStatus> fetched;
  v.checkAndFixDependencies([&](DependencyStatus s) { status = s; });
  v.fetch(std::chrono::seconds(0), [&](TaskStatus s) { fetched = s; });
  runFor(0.5);
  EXPECT_EQ(status, DependencyStatus::UnavailableInvalid);
  EXPECT_EQ(fetched, TaskStatus::Faulted);
  EXPECT_TRUE(log().mentions("vantor.json: /values/k: should be true, false, a number or a text"));
}

TEST_F(LocalVantorTest, AServedFileThatIsADirectoryIsLoggedAndFails) {
  LocalVantor v(engine(), dir);
  // Something does exist under the served file's name, so a plain existence check would accept it;
  // the answer must still be UnavailableInvalid.
  std::filesystem::create_directory(dir / LocalVantor::kServedFile);
  std::optional<DependencyStatus> status;
  v.checkAndFixDependencies([&](DependencyStatus s) { status = s; });
  runFor(0.5);
  EXPECT_EQ(status, DependencyStatus::UnavailableInvalid);
  EXPECT_TRUE(log().mentions("vantor.json: is a directory, not a file"));
}

TEST_F(LocalVantorTest, EventsAreAppendedToTheDataDirectory) {
  {
    // This instance is gone before the next one logs, so three lines prove that a new instance
    // appends instead of truncating.
    LocalVantor v(engine(), dir);
    v.logEvent("first");
    v.logEvent("LevelStart", "LevelNo", "3\"x");
  }
  LocalVantor again(engine(), dir);
  again.logEvent("third");
  std::ifstream in(dir / LocalVantor::kEventsFile);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);)
    lines.push_back(l);
  ASSERT_EQ(lines.size(), 3u);
  // Times are written in UTC, not in local time, which is an hour ahead. An event without a
  // parameter gets no "parameters" key.
  EXPECT_EQ(lines[0], R"({"name":"first","time":"2026-03-14T12:00:00Z"})");
  EXPECT_EQ(
      lines[1],
      R"({"name":"LevelStart","parameters":{"LevelNo":"3\"x"},"time":"2026-03-14T12:00:00Z"})");
  // events() holds what this instance sent; the two earlier events are in the file alone.
  EXPECT_EQ(again.events(), (std::vector<LocalVantor::SentEvent>{{"third", "", ""}}));
}

TEST(LocalVantorParse, RejectsUnknownStatus) {
  EXPECT_THROW((void)LocalVantor::parseServed(R"({"dependencyStatus": "Fine"})", "vantor.json"),
               engine::ContentError);
}

}  // namespace
