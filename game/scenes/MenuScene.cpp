/*
 * Assembles the main menu scene: widgets, the menu's model and controller, the garage with its
 * shops, and the click handlers that join them. The widget description is completed first with
 * level entries and bonus days, then built into a HUD tree, and the wiring steps find widgets in
 * that tree by path. Clicks reach the controller, panels or ad icons through engine handles that
 * are tested before use, so a handler does nothing once its target is gone. registerMenuScene
 * stores a factory that shares ownership of the content, and buildMenuScene falls back to a bare
 * object when there is none.
 */
#include "game/scenes/MenuScene.h"

#include <functional>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Resources.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/ProfileSetting.h"
#include "game/presentation/ButtonStatusController.h"
#include "game/rewards/TimedUnlock.h"
#include "game/scenes/CustomizationBuilder.h"
#include "game/scenes/DailyBonusBuilder.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GarageBuilder.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/PaintShopBuilder.h"
#include "game/scenes/SettingsPanelWiring.h"
#include "game/scenes/SoundSetup.h"
#include "game/scenes/UpgradeBuilder.h"
#include "game/services/CSNativeAds.h"
#include "game/services/CSUtility.h"
#include "game/services/IconAds.h"

namespace game {

namespace {

// Paths made from names in the content start below the canvas and need this prefix; the menu
// constants passed straight to the HUD tree are used without it.
const std::string kCanvasPrefix = std::string(menu::kCanvas) + "/";

// Walks one path segment per call: "A/B/C" looks for "A" here, then for "B/C" among its children.
// The first widget with a matching name decides, so a later sibling of the same name is not tried.
// Returns null when a segment is missing. The pointer leads into the vectors and lasts only until
// the list holding that widget changes.
WidgetContent* findWidget(std::vector<WidgetContent>& widgets, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (WidgetContent& w : widgets)
    if (w.name == head)
      return slash == std::string_view::npos ? &w : findWidget(w.children, path.substr(slash + 1));
  return nullptr;
}

// The level entries of each level panel, numbered 1.., in rows of the configured width: each a
// button with its locked, next-level and cleared markers (children 0, 1, 2) and its number.
HudContent withLevelEntries(const GameContent& c) {
  // A copy, because the content is const and may be used to build the scene again; adding to the
  // original would double the entries.
  HudContent widgets = c.menu.widgets;
  const LevelEntryContent& look = c.menu.setup.levelEntry;
  for (const LevelPanelContent& panel : c.menu.setup.levelPanels) {
    // The panel and its grid must exist in the first canvas, as the result is dereferenced when an
    // entry is added. Adding to the grid's children leaves this pointer valid, since the grid
    // itself does not move.
    WidgetContent* grid =
        findWidget(widgets.canvases.front().widgets, panel.panel + "/" + menu::kLevelGrid);
    const int count = c.modeTable[panel.mode].levelCount;
    // Division rounded up, so a partly filled last row counts: 10 levels in 4 columns give (10 +
    // 3) / 4 = 3 rows. The column count must be above zero.
    const int rows = (count + look.columns - 1) / look.columns;
    const engine::Vec2 pitch{look.size.x + look.spacing.x, look.size.y + look.spacing.y};
    for (int i = 0; i < count; ++i) {
      const int column = i % look.columns, row = i / look.columns;
      WidgetContent entry;
      entry.name = "Level" + std::to_string(i + 1);
      entry.kind = WidgetContent::Kind::Button;
      // The middle index of n cells, used to centre the block on the grid: 1.5 for 4 columns, 1
      // for 3 rows.
      const auto half = [](int n) { return static_cast<float>(n - 1) / 2.0f; };
      // With 4 columns the entries sit at -1.5, -0.5, 0.5 and 1.5 pitches across. Rows count
      // downwards while y grows upwards, hence the swapped subtraction: of 3 rows, row 0 is one
      // pitch up and row 2 one pitch down.
      entry.position = {(static_cast<float>(column) - half(look.columns)) * pitch.x,
                        (half(rows) - static_cast<float>(row)) * pitch.y};
      entry.size = look.size;
      entry.sprite = look.sprite;
      const char* markerNames[] = {"Locked", "Next", "Cleared"};
      // The order matters twice: m picks the picture from look.markers and also becomes the
      // marker's child index.
      for (size_t m = 0; m < 3; ++m) {
        WidgetContent marker;
        marker.name = markerNames[m];
        marker.kind = WidgetContent::Kind::Image;
        marker.stretch = true;
        marker.size = {0, 0};
        marker.sprite = look.markers[m];
        // All markers start hidden, so an entry looks open until the menu sets its state.
        marker.active = false;
        // The locked marker covers the entry and takes its clicks; the others only show.
        marker.catchesClicks = m == 0;
        entry.children.push_back(marker);
      }
      WidgetContent number;
      number.name = "Number";
      number.kind = WidgetContent::Kind::Text;
      number.text = std::to_string(i + 1);
      number.fontSize = look.fontSize;
      number.size = look.size;
      // Otherwise the label, as large as the entry, would take the clicks meant for the button.
      number.catchesClicks = false;
      // The number under the lock's picture: drawn before the markers.
      entry.children.insert(entry.children.begin() + 3, number);
      grid->children.push_back(std::move(entry));
    }
  }
  return widgets;
}

// Lives only for the duration of build(). The handlers it attaches capture handles, numbers and
// strings by value and never the builder itself, so they go on working after it is gone.
class MenuBuilder {
 public:
  MenuBuilder(engine::Engine& e, const GameContent& c, std::string nativeAdId)
      : e_(e), c_(c), s_(c.menu.setup), nativeAdId_(std::move(nativeAdId)) {}

  // The order is fixed by what each step reads. Level entries and bonus days must be in the
  // description before buildHud turns it into objects. The shops need the HUD and the garage, and
  // the wiring needs the model and controller. wireModel comes first among the wiring steps
  // because later ones and the daily bonus read handles it stores.
  void build() {
    buildSoundManager(e_, c_.audio);
    HudContent widgets = withLevelEntries(c_);
    addBonusDays(widgets, c_.dailyBonus);
    hud_ = buildHud(e_, widgets);
    auto& root = e_.createObject("MainMenu");
    root.addComponent<MainMenu>();
    model_ = &root.addComponent<MainMenuModel>();
    garage_ = buildGarage(e_, c_, hud_);
    buildUpgrades(e_, c_, hud_, garage_);
    buildCustomization(e_, c_, hud_, garage_);
    buildPaintShop(e_, c_, hud_, garage_);
    controller_ = &root.addComponent<MainMenuController>();
    controller_->mm = *model_;
    controller_->settings = {.get250Coins = s_.get250Coins,
                             .addCoins = s_.addCoins,
                             .get100Coins = s_.get100Coins,
                             .cooldownMinutes = s_.coinCooldown.minutes,
                             .musicVolume = s_.musicVolume,
                             .storePage = s_.storePage,
                             .developerPage = s_.developerPage};
    wireModel();
    wireStartPanel();
    wirePanels();
    wireSettings();
    wireModeCards();
    wireLevelPanels();
    wireProfile();
    wireAds();
    buildDailyBonus(e_, c_, hud_, model_->profileScreen);
  }

 private:
  engine::Button& button(const std::string& path) const {
    return hud_.component<engine::Button>(path);
  }
  // Subscribes a call on the menu controller. The controller must exist already, since its handle
  // is taken here and not at the click; fn then receives the live object.
  void onClick(const std::string& path, std::function<void(MainMenuController&)> fn) {
    const engine::Handle<MainMenuController> h(*controller_);
    button(path).onClick.subscribe([h, fn] {
      if (h) fn(*h);
    });
  }
  // A button that swaps one panel for another.
  void swap(const std::string& path, const std::string& hide, const std::string& show) {
    // Both panels are looked up now, so a wrong path shows up while the scene is built and not at
    // the first click. On a click the old panel goes off before the new one comes on.
    const engine::ObjectHandle off = hud_.at(hide), on = hud_.at(show);
    button(path).onClick.subscribe([off, on] {
      if (off) off->setActive(false);
      if (on) on->setActive(true);
    });
  }

  // Hands the model its panels, texts and garage objects. garage_ must have been filled by
  // buildGarage, or the model would get empty handles.
  void wireModel() {
    MainMenuModel& m = *model_;
    m.loading = hud_.at(menu::kLoading);
    m.mainmenu = hud_.at(menu::kStartPanel);
    m.coinTexts = {hud_.component<engine::Text>(menu::kStartCoins),
                   hud_.component<engine::Text>(menu::kShowroomCoins)};
    m.coinRewardObjects = {hud_.at(menu::kGet250)};
    m.busSelection = hud_.at(menu::kShowroom);
    m.modeSelection = hud_.at(menu::kModeSelection);
    m.failedRewardedAD = hud_.at(menu::kFailedAd);
    m.profileScreen = hud_.at(menu::kProfilePanel);
    m.driverName = hud_.component<engine::Text>(menu::kDriverName);
    m.garage = garage_.set;
    m.garageItems = garage_.items;
  }

  void wireStartPanel() {
    onClick(menu::kPlay, [](MainMenuController& c) { c.PlayButtonClicked(); });
    onClick(menu::kAddCoins, [](MainMenuController& c) { c.WatchAddCoins(); });
    onClick(menu::kGet100, [](MainMenuController& c) { c.WatchVideoToGet100Coins(); });
    onClick(menu::kGet250, [](MainMenuController& c) { c.WatchGet250(); });
    onClick(menu::kRate, [](MainMenuController& c) { c.RateUs(); });
    onClick(menu::kMoreGames, [](MainMenuController& c) { c.MoreGames(); });
    onClick(menu::kQuit, [](MainMenuController& c) { c.Quit(); });
    // The profile opens over the start panel, whose avatar follows the choice.
    const engine::ObjectHandle profile = hud_.at(menu::kProfilePanel);
    button(menu::kProfileButton).onClick.subscribe([profile] {
      if (profile) profile->setActive(true);
    });
    // The coin offer's cooldown: an overlay over the offer, counting on its own object.
    auto& lock = hud_.at(menu::kGet250Countdown).addComponent<TimedUnlock>();
    // The same minutes also go to the controller's settings in build(), which keeps the offer's
    // wait and this countdown in step.
    const TimedUnlockContent& t = s_.coinCooldown;
    lock.timePrefString = t.timeKey;
    lock.unlockPrefString = t.unlockKey;
    lock.minutesToUnlock = t.minutes;
    lock.unlockText = t.text;
    lock.timerTextComponent = hud_.component<engine::Text>(menu::kGet250CountdownText);
    lock.normalButton = button(menu::kGet250);
    // Marks the lock as one for a rewarded offer and names its overlay; the mode card locks leave
    // both unset.
    lock.rewarded = true;
    lock.rewardedOverlay = hud_.at(menu::kGet250Lock);
    model_->watch250Lock = lock;
    model_->watch250LockGO = hud_.at(menu::kGet250Lock);
  }

  // The settings panel: the player's volumes, stored and applied at once.
  void wireSettings() {
    wireSettingsPanel(hud_.at(menu::kSettings), hud_.at(menu::kSettingsButton),
                      hud_.at(menu::kSettingsBack), c_.controls);
    nameGlyphs(e_, c_.controls);
  }

  // Runs after wireModel, because the garage and the failed-ad panel are read from the model.
  void wirePanels() {
    const engine::ObjectHandle garage = model_->garage;
    auto leaveGarage = [garage] {
      if (garage) garage->setActive(false);
    };
    swap(menu::kShowroomBack, menu::kShowroom, menu::kStartPanel);
    // A second handler on the same button as the swap above. Going back to the start panel also
    // hides the garage, while going on to the mode selection does not touch it here.
    button(menu::kShowroomBack).onClick.subscribe(leaveGarage);
    swap(menu::kModes, menu::kShowroom, menu::kModeSelection);
    swap(menu::kModesBack, menu::kModeSelection, menu::kShowroom);
    button(menu::kFailedAdOk).onClick.subscribe([o = model_->failedRewardedAD] {
      if (o) o->setActive(false);
    });
  }

  void wireModeCards() {
    // Sized by the mode table and filled by mode number, not by card order: a card for mode 3
    // fills slot 3 wherever it stands in the content. A mode without a card keeps an empty slot.
    model_->modeCards.resize(static_cast<size_t>(c_.modeTable.count()));
    for (const ModeCardContent& card : s_.modeCards) {
      ModeCard& slot = model_->modeCards[static_cast<size_t>(card.mode)];
      slot.button = button(kCanvasPrefix + card.card);
      const int mode = card.mode;
      onClick(kCanvasPrefix + card.card,
              [mode](MainMenuController& c) { c.ModeButtonClicked(mode); });
      // A mode that is always open needs no lock, trial or timer, so its card may lack the "Lock"
      // child that the lookup below requires.
      if (c_.modeTable[mode].unlock.kind == ModeUnlock::Kind::always) continue;
      engine::SceneObject& lockObject = hud_.at(kCanvasPrefix + card.card + "/Lock");
      slot.lock = lockObject;
      // Starts closed, so the card can't be pressed before something has decided that the mode is
      // open.
      slot.button->interactable = false;
      if (!card.trial.empty()) {
        onClick(kCanvasPrefix + card.trial,
                [mode](MainMenuController& c) { c.WatchVideoToTryMode(mode); });
        // Gone once every mode the menu locks is open.
        hud_.at(kCanvasPrefix + card.trial).addComponent<ButtonStatusController>().isModeButton =
            true;
      }
      if (card.timedUnlock) {
        const TimedUnlockContent& t = *card.timedUnlock;
        // Sits on the lock picture and holds the card's button, so the countdown can act on both.
        auto& lock = lockObject.addComponent<TimedUnlock>();
        lock.timePrefString = t.timeKey;
        lock.unlockPrefString = t.unlockKey;
        lock.minutesToUnlock = t.minutes;
        lock.unlockText = t.text;
        lock.timerTextComponent = hud_.component<engine::Text>(kCanvasPrefix + t.label);
        lock.normalButton = slot.button;
      }
    }
  }

  void wireLevelPanels() {
    const size_t modes = static_cast<size_t>(c_.modeTable.count());
    // One slot per mode in both lists, so a mode number is a valid index even when the mode has no
    // level panel; its slots then stay empty.
    model_->levels.resize(modes);
    model_->levelSelections.resize(modes);
    for (const LevelPanelContent& p : s_.levelPanels) {
      const std::string panel = kCanvasPrefix + p.panel;
      engine::SceneObject& grid = hud_.at(panel + "/" + menu::kLevelGrid);
      model_->levels[static_cast<size_t>(p.mode)] = grid;
      model_->levelSelections[static_cast<size_t>(p.mode)] = hud_.at(panel);
      // The child index is the level number passed on, counted from 0: the button labelled 1 sends
      // 0. The grid must therefore hold nothing but level entries, each with a Button, or the
      // numbers would shift.
      for (size_t i = 0; i < grid.children().size(); ++i) {
        const int level = static_cast<int>(i);
        const engine::Handle<MainMenuController> h(*controller_);
        grid.children()[i]->getComponent<engine::Button>()->onClick.subscribe([h, level] {
          if (h) h->LevelButtonClicked(level);
        });
      }
      onClick(panel + "/" + menu::kUnlockNext, [](MainMenuController& c) { c.WatchLevelUnlock(); });
      hud_.at(panel + "/" + menu::kUnlockNext)
          .addComponent<ButtonStatusController>()
          .isLevelButton = true;
      swap(panel + "/" + menu::kLevelsBack, panel, menu::kModeSelection);
    }
  }

  void wireProfile() {
    // One set shared by the profile panel and the start panel's picture, so an avatar id means the
    // same picture in both.
    auto set = std::make_shared<ProfileScriptableObject>();
    auto& resources = e_.service<engine::Resources>();
    for (const std::string& name : s_.avatars)
      set->Avatars.push_back(resources.sprite(name) ? resources.sprite(name)
                                                    : resources.addSprite(name));
    // Pictures start with the stored choice (checked against the set).
    const std::shared_ptr<engine::Sprite> current = set->avatar(storedAvatar(*set));
    auto& panel = hud_.at(menu::kProfilePanel).addComponent<ProfileSetting>();
    panel.profileScriptableObject = set;
    panel._myAvatar = hud_.component<engine::Image>(menu::kProfileAvatar);
    panel._myAvatar->sprite = current;
    panel._myNameTxt = hud_.component<engine::Text>(menu::kProfileName);
    auto& picture = hud_.at(menu::kStartAvatar).addComponent<UpdateAvatar>();
    picture.profileScriptableObject = set;
    picture._myAvatar = hud_.component<engine::Image>(menu::kStartAvatar);
    picture._myAvatar->sprite = current;
    const engine::Handle<ProfileSetting> profile(panel);
    const auto& buttons = hud_.at(menu::kAvatars).children();
    // The button's position is the avatar id, so the buttons must stand in the same order as the
    // avatar names in the content.
    for (size_t i = 0; i < buttons.size(); ++i) {
      const int id = static_cast<int>(i);
      buttons[i]->getComponent<engine::Button>()->onClick.subscribe([profile, id] {
        if (profile) profile->SelectAvatar(id);
      });
    }
    // The name: typed into the field, shown on its label, kept on save.
    engine::SceneObject& fieldObject = hud_.at(menu::kNameField);
    auto& field = fieldObject.addComponent<engine::InputField>();
    field.characterLimit = static_cast<size_t>(s_.nameLimit);
    // The stored name, or an empty one for a new player, is put in before the change handler is
    // attached. The label is therefore set by hand below, from the field's own text.
    field.setText(engine::settings(e_).getString("PlayerName", ""));
    const engine::Handle<engine::Text> shown = hud_.component<engine::Text>(menu::kNameFieldText);
    shown->text = field.text();
    field.onValueChanged.subscribe([shown](const std::string& text) {
      if (shown) shown->text = text;
    });
    model_->driverNameIF = field;
    // The name is taken over before the profile closes.
    onClick(menu::kProfileSave, [](MainMenuController& c) {
      c.UpdateDriverName();
      c.CloseProfile();
    });
  }

  // The cross-promotion icons (with the install button's pulse) and the native ad of the start
  // panel.
  void wireAds() {
    // Each of the two icons gets its own IconAds, which also handles the clicks on that icon.
    for (const char* path : {menu::kStartCrossPromo, menu::kModesCrossPromo}) {
      engine::SceneObject& o = hud_.at(path);
      auto& icon = o.addComponent<IconAds>();
      icon.CPImage = o.getComponent<engine::Image>();
      const engine::Handle<IconAds> h(icon);
      button(path).onClick.subscribe([h] {
        if (h) h->onAdClicked();
      });
    }
    hud_.at(menu::kInstall).addComponent<InstallButtonAnimation>();
    // Looked up after the loop, which adds the component. The install button has no ad of its own
    // and passes its click to the start panel's icon.
    const engine::Handle<IconAds> startIcon =
        hud_.at(menu::kStartCrossPromo).getComponent<IconAds>();
    button(menu::kInstall).onClick.subscribe([startIcon] {
      if (startIcon) startIcon->onAdClicked();
    });
    engine::SceneObject& ad = hud_.at(menu::kNativeAd);
    auto& native = ad.addComponent<CSNativeAds>();
    // The parts of the ad are found as children of its widget, so their names in the content must
    // match these.
    const std::string base = std::string(menu::kNativeAd) + "/";
    native.iconImage = hud_.component<engine::Image>(base + "Icon");
    native.AdChoices = hud_.component<engine::Image>(base + "AdChoices");
    native.BodyImage = hud_.component<engine::Image>(base + "Body");
    native.TitleText = hud_.component<engine::Text>(base + "Headline");
    native.BodyText = hud_.component<engine::Text>(base + "BodyText");
    native.CallToActionText = hud_.component<engine::Text>(base + "CallToAction");
    native.Store = hud_.component<engine::Text>(base + "Store");
    native.ZelmarNativeAdID = nativeAdId_;
  }

  engine::Engine& e_;
  const GameContent& c_;
  const MenuSetup& s_;
  std::string nativeAdId_;
  HudTree hud_;
  // Not owned: both components belong to the "MainMenu" object. They are null until build() sets
  // them, so no wiring step may run before that.
  MainMenuModel* model_ = nullptr;
  MainMenuController* controller_ = nullptr;
  Garage garage_;
};

}  // namespace

void buildMenuScene(engine::Engine& engine, const GameContent* content,
                    const std::string& nativeAdId) {
  if (content == nullptr) {
    engine.createObject("MainMenu");
    return;
  }
  // Declared ahead of the builder so that it spans the whole of build() and ends only when this
  // function returns.
  engine::Engine::ActivationHold hold(engine);
  MenuBuilder(engine, *content, nativeAdId).build();
}

void registerMenuScene(engine::Engine& engine, const std::string& name,
                       std::shared_ptr<const GameContent> content, const std::string& nativeAdId) {
  // The factory copies the shared pointer and the id, so the content lives as long as the
  // registration and the scene can be built repeatedly. A null pointer is accepted and leads to
  // the bare object.
  engine.scenes().registerScene(kMenuSceneNumber, name, [content, nativeAdId](engine::Engine& e) {
    buildMenuScene(e, content.get(), nativeAdId);
  });
}

void registerMenuScene(engine::Engine& engine, const std::string& name, const GameContent& content,
                       const std::string& nativeAdId) {
  // Copies the content, so the caller's object may go away after registering.
  registerMenuScene(engine, name, std::make_shared<const GameContent>(content), nativeAdId);
}

}  // namespace game
