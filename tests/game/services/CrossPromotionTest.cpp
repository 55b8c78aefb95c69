/*
 * Covers cross-promotion from its JSON list to the panel on screen. The first tests check the
 * pieces alone: parsing the list, building the store link and turning a downloaded image into a
 * texture. The fixture then writes one-pixel pictures to a temporary directory, builds a utility
 * with a panel, and lets initAds download the pictures into the final list. From there the tests
 * follow the countdown, the close and tap controls, the order of promotions, failed or unusable
 * data, and the banners that make way for the panel.
 */
#include <fstream>

#include "ServicesFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/CrossPromotionData.h"
#include "game/services/ImageTexture.h"

namespace {

using services_test::ServicesTest;
using namespace std::chrono_literals;

// Members that are left out become empty strings: the first interstitial record has no ImageLink,
// and the second is an empty object that still counts as a record.
TEST(CrossPromotionData, ReadsBothListsAndIgnoresOtherMembers) {
  const auto data = game::parseCrossPomotoinData(R"({
    "iconAdsdata": [{"package": "com.a", "ImageLink": "a.png", "id": "A", "extra": 1}],
    "InterstatialAdsdata": [{"package": "com.b", "id": "B"}, {}],
    "unknown": {}
  })");
  ASSERT_EQ(data.iconAdsdata.size(), 1u);
  EXPECT_EQ(data.iconAdsdata[0].package, "com.a");
  EXPECT_EQ(data.iconAdsdata[0].ImageLink, "a.png");
  ASSERT_EQ(data.InterstatialAdsdata.size(), 2u);
  EXPECT_EQ(data.InterstatialAdsdata[0].ImageLink, "");
  EXPECT_EQ(data.InterstatialAdsdata[1].id, "");
}

TEST(CrossPromotionData, MalformedTextNamesThePlace) {
  // Each pair is a text and the place the error must name. Broken syntax gives a line and column,
  // a wrong value gives its path, and an empty place means the top-level value itself is at fault.
  // 1e11111 and 1e400 are well-formed numbers that do not fit a double.
  const std::pair<const char*, const char*> cases[] = {
      {"not json at all", "line 1, column 2"},
      {"[1, 2]", ""},
      {"1e11111", ""},
      {R"({"iconAdsdata": [{"id": 1e400}]})", "/iconAdsdata/0/id"},
      {R"({"iconAdsdata": {}})", "/iconAdsdata"},
      {R"({"iconAdsdata": [1]})", "/iconAdsdata/0"},
      {R"({"InterstatialAdsdata": [{"package": 7}]})", "/InterstatialAdsdata/0/package"},
  };
  for (const auto& [text, place] : cases) {
    try {
      (void)game::parseCrossPomotoinData(text);
      // A non-fatal failure, so the remaining texts are still tried. The same holds for the checks
      // in the handler.
      ADD_FAILURE() << "accepted " << text;
    } catch (const engine::ContentError& e) {
      // The text comes from a setting and not from disk, so the error carries the setting's name
      // in place of a file name.
      EXPECT_EQ(e.file(), "SDK_CP_Data");
      EXPECT_EQ(e.place(), place) << text;
    }
  }
}

// Characters with a meaning in a URL are percent-encoded, so a package name stays one value: &
// becomes %26 and / becomes %2F. Letters, digits, dot, underscore, tilde and hyphen pass
// unchanged.
TEST(CrossPromotionData, StoreLinkCannotBeRedirectedByThePackage) {
  const auto link = [](std::string package) {
    return game::CPTexture{nullptr, std::move(package), "x"}.getLink();
  };
  EXPECT_EQ(link("com.maker.bus_2~x-y"),
            std::string(game::kStoreDetailsPrefix) + "com.maker.bus_2~x-y");
  EXPECT_EQ(link("a&b=c#d/../e?f g"),
            std::string(game::kStoreDetailsPrefix) + "a%26b%3Dc%23d%2F..%2Fe%3Ff%20g");
  // Encoding works byte by byte: the accented letter is two bytes in UTF-8 and gives %C3%A9, and
  // the newline gives %0A.
  EXPECT_EQ(link("\xC3\xA9\n"), std::string(game::kStoreDetailsPrefix) + "%C3%A9%0A");
}

TEST(ImageTexture, KeepsThePixelsWithTheBottomRowFirst) {
  // One pixel wide and two high, four bytes a pixel, top row first: opaque red, then blue with
  // alpha 128. The texture counts rows from the bottom, so red is found at y 1 and blue at y 0.
  platform::Image image{1, 2, {255, 0, 0, 255, 0, 0, 255, 128}, "two rows"};
  const auto texture = game::toTexture(image, "t");
  ASSERT_TRUE(texture->readable());
  EXPECT_EQ(texture->pixel(0, 1), (engine::Color{1, 0, 0, 1}));  // top
  EXPECT_EQ(texture->pixel(0, 0), (engine::Color{0, 0, 1, 128.0f / 255.0f}));
}

// A utility with a cross-promotion panel, three promotions downloaded from local files, a banner.
class CrossPromotionTest : public ServicesTest {
 protected:
  // The directory carries the test's name, so tests of this fixture running side by side do not
  // share files.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("r62-cp-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    // Each file is a binary PPM of one pixel: a header with width, height and maximum value, then
    // three colour bytes. The explicit length writes exactly those three.
    for (const char* name : {"a", "b", "c"})
      std::ofstream(dir / (std::string(name) + ".ppm"), std::ios::binary)
          << "P6 1 1 255\n"
          << std::string("\x10\x20\x30", 3);
  }
  // The services are torn down first, so the pictures are still there for as long as the services
  // exist.
  void TearDown() override {
    ServicesTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // Builds one JSON record; for example A with a.ppm gives the package com.maker.A, the id A and
  // the full path of the picture as its link.
  std::string record(const char* name, const char* file) {
    return std::string(R"({"package":"com.maker.)") + name + R"(","ImageLink":")" +
           (dir / file).string() + R"(","id":")" + name + R"("})";
  }
  // Builds the panel by hand under the utility's own object and hands its parts to the utility's
  // fields. The two buttons are also kept in the fixture so that tests can press them. The text is
  // captured by value, so the setup function does not depend on the caller's string.
  void makePanel(const std::string& data) {
    makeUtility([this, data](game::CSUtility& u) {
      u.EnableCrossPromo = true;
      u.SDK_CP_Data = data;
      auto& e = u.engine();
      auto& panel = e.createObject("CPInter", &u.object());
      u.CPInter = panel;
      u.CPImage = e.createObject("CPImage", &panel).addComponent<engine::Image>();
      auto& clickable = e.createObject("CPImageClickable", &panel);
      u.CPImageClickable = clickable.addComponent<engine::Image>();
      clicker = &clickable.addComponent<engine::Button>();
      auto& cross = e.createObject("crossImage", &panel);
      u.crossImage = cross;
      close = &cross.addComponent<engine::Button>();
      u.CPAdClose = *close;
      auto& timerObject = e.createObject("CrossAdTimer", &panel);
      u.CrossAdTimer = timerObject;
      u.timerText = timerObject.addComponent<engine::Text>();
      // The panel starts hidden; showCPAd is what turns it on, as the countdown test checks.
      panel.setActive(false);
    });
  }
  std::string threeRecords() {
    return R"({"InterstatialAdsdata":[)" + record("A", "a.ppm") + "," + record("B", "b.ppm") + "," +
           record("C", "c.ppm") + "]}";
  }

  std::filesystem::path dir;
  // Neither button is owned here: both belong to objects of the engine, and both pointers stay
  // null until makePanel has run.
  engine::Button* clicker = nullptr;
  engine::Button* close = nullptr;
};

TEST_F(CrossPromotionTest, CountdownShowsTheCloseControlAfterThreeRealSecondsEvenWhenPaused) {
  makePanel(threeRecords());
  initAds();
  utility().showCPAd();
  EXPECT_TRUE(utility().CPInter->activeSelf());
  EXPECT_TRUE(utility().CPisBeingShown);
  EXPECT_TRUE(engine().service<engine::AudioSystem>().paused());
  EXPECT_EQ(utility().timerText->text, "3");
  EXPECT_FALSE(utility().crossImage->activeSelf());
  // With game time stopped, the countdown can move only if it follows real time.
  engine().clock().setTimeScale(0);
  std::vector<std::string> seen{"3"};
  // Records the text only when it changes, so each number appears once. The limit of 200 frames
  // ends the test if the close control never appears.
  for (int i = 0; i < 200 && !utility().crossImage->activeSelf(); ++i) {
    frame();
    if (utility().timerText->text != seen.back()) seen.push_back(utility().timerText->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_TRUE(utility().crossImage->activeSelf());
  EXPECT_FALSE(utility().CrossAdTimer->activeSelf());
  EXPECT_NEAR(engine().clock().realTime(), 3.5, 0.6);  // 0.5 s of initAds before
}

TEST_F(CrossPromotionTest, ClosingCyclesThePromotionsAndTappingOpensTheStore) {
  makePanel(threeRecords());
  initAds();
  std::vector<std::string> order;
  for (const auto& t : utility().interCPFinalData)
    order.push_back(t.id);
  ASSERT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
  std::vector<int> indexes;
  // Four rounds over three promotions show the index wrapping from 2 back to 0. It is read while
  // the panel is up, before the close moves it on.
  for (int i = 0; i < 4; ++i) {
    utility().showCPAd();
    indexes.push_back(utility().CpInterIndex);
    close->click();  // not yet: the close control appears after the countdown
    EXPECT_TRUE(utility().CPisBeingShown);
    // Slightly more than the three-second countdown, after which the same click does close the
    // panel.
    runFor(3.2);
    close->click();
  }
  EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_FALSE(engine().service<engine::AudioSystem>().paused());
  // The fourth round closed promotion 0, so this one is number 1. A tap also closes the panel and
  // moves the index on to 2.
  utility().showCPAd();  // B
  clicker->click();
  EXPECT_EQ(opener->opened(),
            std::vector<std::string>{std::string(game::kStoreDetailsPrefix) + "com.maker.B"});
  EXPECT_EQ(vantor->eventCount("CP_Inter_B_Clicked"), 1u);
  EXPECT_EQ(utility().CpInterIndex, 2);
  EXPECT_FALSE(utility().CPInter->activeSelf());
}

TEST_F(CrossPromotionTest, ListOrderFollowsDownloadCompletion) {
  // Only the first picture is slowed down. It still arrives during initAds, but after the other
  // two, and so goes to the end of the list.
  images->setLatency((dir / "a.ppm").string(), 0.3);
  makePanel(threeRecords());
  initAds();
  std::vector<std::string> order;
  for (const auto& t : utility().interCPFinalData)
    order.push_back(t.id);
  EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "A"}));
}

TEST_F(CrossPromotionTest, FailedDownloadsAreLeftOut) {
  // Two ways to fail: a local path with no file behind it, and a web address that cannot be
  // reached. With no picture left, the data does not count as ready.
  makePanel(R"({"InterstatialAdsdata":[)" + record("A", "missing.ppm") + "," +
            R"({"package":"com.x","ImageLink":"https://cdn.example/x.png","id":"X"}]})");
  initAds();
  EXPECT_TRUE(utility().interCPFinalData.empty());
  EXPECT_FALSE(utility().CPDataReady);
  EXPECT_TRUE(said("Cannot connect to destination host: https://cdn.example/x.png"));
}

TEST_F(CrossPromotionTest, ShortDataStartsNoDownloadAndFallsBack) {
  // An empty object is valid JSON but holds no promotions, so there is nothing to request and
  // showCPAd turns to another kind of ad.
  makePanel("{}");
  initAds();
  wait(31s);
  EXPECT_TRUE(said("There is no CP Data to load. Check configurations."));
  EXPECT_EQ(images->requests(), 0);
  utility().showCPAd();
  EXPECT_TRUE(said("There no Data for CP or CP is Disabled. Stoping execution "));
  EXPECT_TRUE(said("CP has Failed trying to show other Ad"));
  EXPECT_FALSE(utility().CPisBeingShown);
}

TEST_F(CrossPromotionTest, MalformedDataIsLoggedAndTreatedAsNone) {
  makePanel(R"({"InterstatialAdsdata": 12345})");
  initAds();
  // The logged line joins the setting's name, the path of the bad member and the complaint. The
  // error stays inside the utility: initAds returns normally and the list is simply empty.
  EXPECT_TRUE(
      said("CP Data is malformed and is not used: SDK_CP_Data: /InterstatialAdsdata: should be a "
           "list, not a whole number"));
  EXPECT_EQ(images->requests(), 0);
  EXPECT_TRUE(utility().interCPFinalData.empty());
}

TEST_F(CrossPromotionTest, BannersAreTakenDownAndComeBackOnlyIfTheyWereUp) {
  makePanel(threeRecords());
  initAds();
  utility().ShowBanner(platform::AdSize::Banner(), platform::AdPosition::Top);
  runFor(0.3);
  ASSERT_EQ(network->visibleBanners().size(), 1u);
  // Taking the banner down has to be paired with remembering that it was up, since closing the
  // panel brings it back.
  utility().showCPAd();
  EXPECT_TRUE(network->visibleBanners().empty());
  utility().showBigBanner(platform::AdPosition::BottomRight);  // only recorded
  EXPECT_TRUE(said("CP Being shown cannot show BigBanner."));
  runFor(0.3);
  EXPECT_TRUE(network->visibleBanners().empty());
  runFor(3.2);
  close->click();
  runFor(0.3);
  const auto visible = network->visibleBanners();
  // Only the banner that was visible before the panel returns; the big banner requested meanwhile
  // does not appear with it.
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0].adUnitId, "banner-low");
}

}  // namespace
