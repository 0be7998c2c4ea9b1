// Entering the hub on the real template in the real scene: the screen it
// opens on, its adaptation to the screen's shape, the purse, the weapon
// names and the title's form, the store pages.
#include <gtest/gtest.h>

#include <string>

#include "app/data/language.h"
#include "engine/animation/tween_animation.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/maincity/hub_fixture.h"

namespace {

using hubtest::Entry;
using hubtest::Hub;

TEST(HubEntry, TheFirstEntryOpensOnTheStartPanelWithTheMainRowOffAndNoSound) {
  // `{0}` fills Entry by position, so only playTimes becomes 0, while the size, language, platform
  // and scene keep their defaults.
  Hub hub({0});
  ASSERT_TRUE(hub.view);
  const UIMainCity& v = *hub.view;
  EXPECT_TRUE(Hub::Shown(v.startPanelUI));
  EXPECT_FALSE(Hub::Shown(v.mainCityUIPanel));
  EXPECT_FALSE(Hub::Shown(v.goldAni));
  EXPECT_TRUE(v.startBtn->interactable);
  // AllInteractable(row, false) needs every button to be set and off, and it also returns false
  // for an empty row. It is therefore stricter than the negation of AllInteractable(row, true).
  EXPECT_TRUE(Hub::AllInteractable(v.oneBtns, false));
  EXPECT_TRUE(Hub::AllInteractable(v.twoBtns, false));
  // The fixture has already turned OptionSound on, so the silence has to come from mainSound not
  // being started yet, not from the option.
  hub.view->PlaySound(10);
  EXPECT_TRUE(hub.Sounding().empty());
  // CameraPose reads the last viewpoint from the MainCityPoses on the tagged camera and gives ""
  // if either is absent, so a lost camera fails here too.
  hub.RunSeconds(0.5f);
  EXPECT_EQ(hub.CameraPose(), "Opening");
}

TEST(HubEntry, ALaterEntryOpensOnTheMainPanelWithTheCameraIdle) {
  Hub hub({3});
  ASSERT_TRUE(hub.view);
  const UIMainCity& v = *hub.view;
  EXPECT_FALSE(Hub::Shown(v.startPanelUI));
  EXPECT_TRUE(Hub::Shown(v.mainCityUIPanel));
  EXPECT_TRUE(Hub::Shown(v.goldAni));
  EXPECT_FALSE(v.startBtn->interactable);
  EXPECT_TRUE(Hub::AllInteractable(v.oneBtns, true));
  EXPECT_TRUE(Hub::AllInteractable(v.twoBtns, false));
  EXPECT_TRUE(v.mainSound->isStart);
  // The size is asserted first because the loop below would pass on an empty list without checking
  // a single bar.
  ASSERT_EQ(v.blackBgIphoneX.size(), 2u);
  for (const auto& bar : v.blackBgIphoneX) EXPECT_TRUE(bar->isPlaying());
  hub.RunSeconds(0.1f);
  EXPECT_EQ(hub.CameraPose(), "Idle");
  // Every sub-panel waits hidden for its handler.
  for (const char* block : {"SelectRole", "SelectWeapon", "SelectMap", "SelectDefMap", "SelectFilm", "BossChallenge",
                            "MoneyTask", "Title", "EnemyTitle", "Options", "LookAd", "SignIn", "PropagandaWindow"})
    EXPECT_FALSE(hub.Shown(block)) << block;
}

TEST(HubEntry, TheCanvasMatchesWidthOnNarrowScreensAndHeightOnOthers) {
  struct Screen {
    int width, height;
    float adjustor, match;
  };
  // 1334 / 750 is about 1.779 and 1024 / 768 is about 1.333, so the narrow screen expects an
  // adjustor of about 1.334 and match 0 (width). 2436 / 1125 is about 2.165, wider than the
  // reference, and expects 0 and match 1 (height), the same as the reference shape itself.
  const Screen screens[] = {{1334, 750, 0, 1}, {1024, 768, (1334.0f / 750) / (4.0f / 3), 0}, {2436, 1125, 0, 1}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    Hub hub({1, s.width, s.height});
    ASSERT_TRUE(hub.view);
    EXPECT_FLOAT_EQ(hub.view->device_width, static_cast<float>(s.width));
    EXPECT_FLOAT_EQ(hub.view->device_height, static_cast<float>(s.height));
    EXPECT_NEAR(hub.view->adjustor, s.adjustor, 1e-4);
    EXPECT_FLOAT_EQ(hub.root->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight, s.match);
  }
}

TEST(HubEntry, APurseChangeCountsUpToTheStoredValueWithItsSound) {
  Hub hub;
  ASSERT_TRUE(hub.view);
  UIMainCity& v = *hub.view;
  RecorderCenter& records = RecorderCenter::Instance();
  EXPECT_EQ(v.goldNumber->text, std::to_string(records.GetGold()));  // set at once by Init
  records.AddGold(123456);
  v.UpdateGold();
  // No frame has run since UpdateGold, so the sound must start inside that call.
  EXPECT_TRUE(hub.Sounds(8));
  hub.RunSeconds(0.5f);
  const std::string stored = std::to_string(records.GetGold());
  EXPECT_EQ(v.goldNumber->text.size(), stored.size());  // scrambled digits, the new length
  EXPECT_NE(v.goldNumber->text, stored);
  // RunSeconds rounds to whole 0.02 s frames: 25 above and 55 here, so the count must have settled
  // 1.6 s after UpdateGold. The gem check below waits the same 1.6 s in one go.
  hub.RunSeconds(1.1f);
  EXPECT_EQ(v.goldNumber->text, stored);

  records.AddGem(42);
  v.UpdateGem();
  EXPECT_TRUE(hub.Sounds(9));
  hub.RunSeconds(1.6f);
  EXPECT_EQ(v.gemNumber->text, std::to_string(records.GetGem()));
}

TEST(HubEntry, TheHubEventsRedrawThePurseAndPlaySounds) {
  Hub hub;
  ASSERT_TRUE(hub.view);
  RecorderCenter::Instance().AddGold(1000);
  KvEventCenter::Instance().SendEvent(ev::MainCity_UpdateMoney);
  KvEventCenter::Instance().SendEvent(ev::MainCity_PlaySound_0i, 30);
  // Both sounds are looked for before any frame runs, so the listeners have to act within
  // SendEvent. The two sounds must also overlap, which needs two of the four sources.
  EXPECT_TRUE(hub.Sounds(8));
  EXPECT_TRUE(hub.Sounds(30));
  hub.RunSeconds(1.6f);
  EXPECT_EQ(hub.view->goldNumber->text, std::to_string(RecorderCenter::Instance().GetGold()));
}

TEST(HubEntry, TheWeaponSlotsShowTheEquippedWeaponsNamesAndIcons) {
  Hub hub;
  ASSERT_TRUE(hub.view);
  const UIMainCity& v = *hub.view;
  const Language& words = Language::Instance();
  // Each label joins a side word to the weapon's name, whose text id is the weapon id plus "Text":
  // the fixture equips "WUZI" in slot 0, so the left label uses "WUZIText". Slot 1 is the right
  // one.
  EXPECT_EQ(v.oneWaeponName->text, words.GetText("LeftWeapon") + words.GetText("WUZIText"));
  EXPECT_EQ(v.twoWeaponName->text, words.GetText("RightWeapon") + words.GetText("DBSText"));
  EXPECT_EQ(v.weapon1->sprite, "Weapon/UI/WUZI");
  // A weapon without a picture leaves the icon as it was.
  DataCenter::Instance().m_UserArgs.equWeapon[1] = "NoSuchGun";
  // The slot is read again on this call; the icon must still hold the DBS picture it got when the
  // hub was built.
  hub.view->UpdateWeaponName();
  EXPECT_EQ(v.weapon2->sprite, "Weapon/UI/DBS");
}

TEST(HubEntry, TheTitleIsChineseOnlyForChinese) {
  for (const char* language : {"Chinese", "HongKong", "English", ""}) {
    SCOPED_TRACE(language);
    Hub hub({0});
    ASSERT_TRUE(hub.view);
    // The fixture writes its own language setting while it builds the hub, so the case's value has
    // to go in afterwards, followed by an explicit UpdateHeadName.
    DataCenter::Instance().m_UserArgs.language = language;
    hub.view->UpdateHeadName();
    // Only the exact id "Chinese" counts. "HongKong" expects the English form, and the two checks
    // below require exactly one form to be shown.
    const bool chinese = std::string(language) == "Chinese";
    EXPECT_EQ(Hub::Shown(hub.view->headNameChinese), chinese);
    EXPECT_EQ(Hub::Shown(hub.view->headNameEnglish), !chinese);
  }
}

TEST(HubEntry, TheStorePagesOpenOnlyOnTheTwoStoreBuilds) {
  struct Build {
    PlatformType platform;
    bool shown;
    const char* page;
  };
  // `page` is the last part of the forum page's path, and nullptr marks a build that must open no
  // page.
  const Build builds[] = {{PlatformType::HYKB, true, "hykb"},
                          {PlatformType::TapTap, true, "taptap"},
                          {PlatformType::Googleplay, false, nullptr},
                          {PlatformType::WDJ, false, nullptr}};
  for (const Build& b : builds) {
    SCOPED_TRACE(static_cast<int>(b.platform));
    Entry entry;
    entry.platform = b.platform;
    Hub hub(entry);
    ASSERT_TRUE(hub.view);
    EXPECT_EQ(Hub::Shown(hub.view->forumBtn), b.shown);
    EXPECT_EQ(Hub::Shown(hub.view->moreGameGo), b.shown);
    // The capture starts after the hub is built, so the count covers just the two calls below.
    eng::LogCapture log;
    // Both handlers are called directly, even where their buttons are hidden: a build without a
    // store page must stay silent by itself and not rely on the hidden button. A store build logs
    // one line per call, 2 in all.
    hub.view->OpenTapTapForum();
    hub.view->OpenMoreGame();
    EXPECT_EQ(log.Count("UIMainCity: open page"), b.page ? 2u : 0u);
    if (b.page) {
      EXPECT_TRUE(log.Contains(std::string("forum.duskfront.example/") + b.page));
    }
  }
}

TEST(HubEntry, TheViewIsFoundFromAnyOfItsObjects) {
  Hub hub;
  ASSERT_TRUE(hub.view);
  EXPECT_EQ(UIMainCity::Of(*hub.At("MainPanel/BottomRow/SurviveButton")), hub.view);
  // SelectRole is hidden on entry, so the view must also be found from an object inside an
  // inactive block.
  EXPECT_EQ(UIMainCity::Of(*hub.At("SelectRole/Back")), hub.view);
  // From outside the view: the object tagged "T_UIMainCity".
  EXPECT_EQ(UIMainCity::Of(*hub.engine.FindWithTag("MainCamera")), hub.view);
}

}  // namespace

namespace {

TEST(HubEntry, EveryWordOfTheViewIsDefinedInEveryLanguage) {
  for (const eng::SystemLanguage language :
       {eng::SystemLanguage::ChineseSimplified, eng::SystemLanguage::ChineseTraditional, eng::SystemLanguage::English,
        eng::SystemLanguage::Korean, eng::SystemLanguage::Japanese}) {
    SCOPED_TRACE(static_cast<int>(language));
    Entry entry;
    // This sets the device's language, which picks the column the texts come from. The fixture's
    // saved setting knows just "English" and "Chinese", so Korean and Japanese run with "Chinese"
    // saved.
    entry.language = language;
    Hub hub(entry);
    ASSERT_TRUE(hub.view);
    // An empty list would let the loop below pass without checking a word.
    ASSERT_FALSE(hub.view->Texts.empty());
    for (const eng::Ref<eng::Text>& text : hub.view->Texts) {
      ASSERT_TRUE(text);
      // The object's name goes into the message because the trace gives only the language's
      // number, not which label failed.
      EXPECT_NE(text->text, Language::kUndefinedText) << text->object().name();
      EXPECT_FALSE(text->text.empty()) << text->object().name();
    }
    // The words the view sets by code.
    for (const char* id : {"TeachLoading5", "LeftWeapon", "RightWeapon"})
      EXPECT_NE(Language::Instance().GetText(id), Language::kUndefinedText) << id;
    // This label is read from the widget after Init, while the three ids above are looked up in
    // the language table directly.
    EXPECT_NE(hub.view->dotDelect->text, Language::kUndefinedText);
  }
}

}  // namespace
