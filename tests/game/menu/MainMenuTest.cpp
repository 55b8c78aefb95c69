/*
 * Checks the main menu by preparing the store, opening the menu scene and then calling the
 * controller or clicking buttons; the store, the log and the scene objects show the result.
 * Progress, coins, avatar and current mode live in the store, which outlives a reload of the
 * scene, so what a test stores before openMenu is what the menu starts with. Calling openMenu
 * again within a test stands for coming back to the menu: it drops what only the scene held, such
 * as a trial. The outward buttons are checked through the URL opener and the quit service instead.
 */
#include <gtest/gtest.h>

#include "engine/core/QuitRequest.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/MainMenuModel.h"
#include "game/menu/MenuFixture.h"
#include "game/state/GameConstants.h"
#include "game/state/ModeTable.h"
#include "platform/Platform.h"

namespace {

using menu_test::MenuTest;

TEST_F(MenuTest, AFreshInstallOpensTheFirstLevelOfEachModeAndLocksTheRest) {
  openMenu();
  EXPECT_EQ(at(game::menu::kStartCoins).getComponent<engine::Text>()->text, "0");
  EXPECT_EQ(at(game::menu::kDriverName).getComponent<engine::Text>()->text, "");
  // Pairs of a mode and the length of its level list. The first element names std::pair so that
  // the type of the list can be deduced; the others convert to it.
  for (const auto& [mode, entries] : {std::pair{0, 20}, {1, 10}, {4, 10}}) {
    store().setInt(game::GameConstants::currentMode, mode);
    // RemoveLevelLocked takes no argument, so the mode whose list is to be refreshed has to be in
    // the store before the call.
    menu().RemoveLevelLocked();
    ASSERT_EQ(model().levelButtonCount(mode), entries);
    EXPECT_EQ(marker(mode, 0), "next");
    for (int i = 1; i < entries; ++i) {
      EXPECT_EQ(marker(mode, i), "locked") << mode << " " << i;
      // Not even a script's or the keyboard's press gets past the lock.
      EXPECT_FALSE(model()
                       .levelsOf(mode)
                       ->children()[static_cast<size_t>(i)]
                       ->getComponent<engine::Button>()
                       ->click());
    }
  }
  // With nothing stored, modes 0 and 4 can be entered and the other three have to be opened.
  for (int mode : {0, 4})
    EXPECT_TRUE(cardOpen(mode));
  for (int mode : {1, 2, 5})
    EXPECT_FALSE(cardOpen(mode)) << mode;
}

// Opening a level by advertisement: capped at the list, and it opens the modes whose progress
// it reaches, whichever mode's list it was opened from.
TEST_F(MenuTest, ALevelOpenedByAdvertisement) {
  // The two counts are what the store holds before the call: passengerCount for mode 0, cityCount
  // for mode 4. The two flags say whether card 1 and card 5 end up open.
  struct Case {
    int mode, passengerCount, cityCount;
    int expectCount;  // of `mode`
    bool parkingOpens, cityTourOpens;
  };
  // Row by row: 0 becomes 1 and opens no mode; 4 becomes 5, which opens mode 1; 20 stays 20, the
  // length of the list. In the fourth row the unlock raises mode 4 from 0 to 1, yet mode 1 opens
  // because mode 0 already stands at 5. In the last, mode 4 goes from 4 to 5 and opens mode 5.
  for (const Case& c : {Case{0, 0, 0, 1, false, false}, Case{0, 4, 0, 5, true, false},
                        Case{0, 20, 0, 20, true, false}, Case{4, 5, 0, 1, true, false},
                        Case{4, 0, 4, 5, false, true}}) {
    // The store is shared by the rows: a flag set by the second row would make a later card look
    // open without its own unlock.
    for (const char* k : {"ModeLockStatus1", "ModeLockStatus5"})
      store().deleteKey(k);
    store().setInt("UnlockedLevels0", c.passengerCount);
    store().setInt("UnlockedLevels4", c.cityCount);
    store().setInt(game::GameConstants::currentMode, c.mode);
    openMenu();
    // Cleared so that the message looked for below can come only from this row's unlock.
    log().clear();
    menu().WatchedLevelUnlock();
    EXPECT_EQ(store().getInt("UnlockedLevels" + std::to_string(c.mode), 0), c.expectCount);
    EXPECT_EQ(store().getInt("ModeLockStatus1", 0), c.parkingOpens ? 1 : 0);
    EXPECT_EQ(store().getInt("ModeLockStatus5", 0), c.cityTourOpens ? 1 : 0);
    EXPECT_EQ(cardOpen(1), c.parkingOpens);
    EXPECT_EQ(cardOpen(5), c.cityTourOpens);
    EXPECT_TRUE(log().contains("Unlocked Levels: " + std::to_string(c.expectCount)));
  }
  // Every entry cleared, none the next level.
  EXPECT_EQ(marker(4, 0), "cleared");
  store().setInt(game::GameConstants::currentMode, 0);
  store().setInt("UnlockedLevels0", 20);
  // Refreshes the markers in the menu that is already open; no reload is needed for the new count
  // to show.
  menu().RemoveLevelLocked();
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(marker(0, i), "cleared");
}

TEST_F(MenuTest, ATrialOpensACardForThisVisitOnly) {
  openMenu();
  // The trial shows in the card alone. No ModeLockStatus1 is written, which is why reloading the
  // scene closes the card again.
  menu().TryMode(1);
  EXPECT_TRUE(cardOpen(1));
  EXPECT_FALSE(cardOpen(5));
  EXPECT_FALSE(store().hasKey("ModeLockStatus1"));
  openMenu();
  EXPECT_FALSE(cardOpen(1));
  // A stored flag opens the card when the garage opens.
  store().setInt("ModeLockStatus5", 1);
  openMenu();
  menu().PlayButtonClicked();
  EXPECT_TRUE(cardOpen(5));
  EXPECT_FALSE(cardOpen(1));
}

TEST_F(MenuTest, TheLevelUnlockButtonGoesOnceTheLastButOneLevelIsOpen) {
  const std::string unlock = canvas("PassengerLevels/UnlockNextButton");
  // Mode 0 has 20 entries and a count of 0 already opens the first, so 19 leaves nothing to unlock
  // while 18 still leaves one.
  for (const auto& [count, shown] : {std::pair{18, true}, {19, false}}) {
    store().setInt("UnlockedLevels0", count);
    openMenu();
    menu().PlayButtonClicked();
    menu().ModeButtonClicked(0);
    EXPECT_EQ(at(unlock).activeSelf(), shown) << count;
  }
}

// Free drive and city tour start at once and keep the stored level.
TEST_F(MenuTest, AFreeRoamingModeStartsAtOnce) {
  for (int mode : {2, 5}) {
    // Any level but the default 0 would do: it has to come through the mode change untouched.
    store().setInt(game::GameConstants::currentLevel, 7);
    openMenu();
    menu().ModeButtonClicked(mode);
    // Read before any time runs, because the menu's model belongs to the scene that is replaced by
    // scene 2 during the next 0.2 s.
    EXPECT_TRUE(model().loading->activeSelf());
    runFor(0.2);
    EXPECT_EQ(engine().scenes().activeNumber(), 2);
    EXPECT_EQ(store().getInt(game::GameConstants::currentMode, 0), mode);
    EXPECT_EQ(store().getInt(game::GameConstants::currentLevel, 0), 7);
  }
}

TEST_F(MenuTest, TheCoinOfferCannotBeClaimedTwiceInARow) {
  openMenu();
  // The reward is paid and the offer locked in the same call, so no frame has to pass before the
  // checks below.
  menu().WatchedGet250();
  EXPECT_EQ(store().getInt("TotalCoins", 0), 250);
  EXPECT_EQ(at(game::menu::kStartCoins).getComponent<engine::Text>()->text, "250");
  EXPECT_FALSE(at(game::menu::kGet250).activeSelf());
  EXPECT_FALSE(model().watch250Lock->normalButton->interactable);
  EXPECT_TRUE(at(game::menu::kGet250Lock).activeSelf());
  // Back in the menu before the minute is over: still waiting.
  engine().wallClock().advance(std::chrono::seconds(30));
  openMenu();
  EXPECT_TRUE(at(game::menu::kGet250Lock).activeSelf());
  EXPECT_FALSE(button(game::menu::kGet250).isInteractable());
  // 30 s and 31 s together take the wall clock past the minute. Frames still have to run
  // afterwards for the menu to notice and give the button back.
  engine().wallClock().advance(std::chrono::seconds(31));
  runFor(1.5, 0.1f);
  EXPECT_FALSE(at(game::menu::kGet250Lock).activeSelf());
  EXPECT_TRUE(button(game::menu::kGet250).isInteractable());
}

TEST_F(MenuTest, TheProfileNameIsKeptOnClose) {
  openMenu();
  button(game::menu::kProfileButton).click();
  model().driverNameIF->setText("A name far longer than the limit");
  // The field itself cuts the text, here to 14 characters, so what is saved below is already short
  // enough.
  EXPECT_EQ(model().driverNameIF->text(), "A name far lon");
  button(game::menu::kProfileSave).click();
  EXPECT_EQ(store().getString("PlayerName", ""), "A name far lon");
  EXPECT_EQ(model().driverName->text, "A name far lon");
  EXPECT_FALSE(model().profileScreen->activeSelf());
}

TEST_F(MenuTest, AStoredAvatarOutsideTheSetShowsTheFirstWithAWarning) {
  store().setInt(game::GameConstants::currentAvatar, 9);
  openMenu();
  EXPECT_EQ(at(game::menu::kStartAvatar).getComponent<engine::Image>()->sprite->name, "avatar_0");
  EXPECT_TRUE(log().mentions("stored avatar 9 is not in the avatar set"));
}

// The store pages through the URL opener, and Quit asks the app to close.
TEST_F(MenuTest, TheStartPanelsOutwardButtons) {
  openMenu();
  button(game::menu::kRate).click();
  button(game::menu::kMoreGames).click();
  // The cast to a reference throws if the engine was given another kind of opener, so the test
  // fails here instead of reading a wrong object.
  const auto& opener = dynamic_cast<platform::RecordingUrlOpener&>(platform::urlOpener(engine()));
  // The order counts: the rate button was clicked first, so the store page comes before the
  // developer page.
  EXPECT_EQ(opener.opened(),
            (std::vector<std::string>{scene_test::content().menu.setup.storePage,
                                      scene_test::content().menu.setup.developerPage}));
  EXPECT_FALSE(engine().service<engine::QuitRequest>().requested());
  button(game::menu::kQuit).click();
  EXPECT_TRUE(engine().service<engine::QuitRequest>().requested());
}

}  // namespace
