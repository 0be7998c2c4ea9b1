// The settings panel on its real block: the presets, the three switches,
// damaged stored settings, the language choice and what it re-labels, the
// pages; and the two language pickers without the panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/data/consts.h"
#include "effects/environment_sound.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "maincity/enemy_title.h"
#include "maincity/options.h"
#include "maincity/options_country.h"
#include "maincity/select_country.h"
#include "maincity/title.h"
#include "maincity/title_toggle.h"
#include "maincity/ui_select_language.h"
#include "services_settings.h"
#include "tests/maincity/records_fixture.h"

namespace {

// Checks that a setting agrees in the places it lands: the store, the mirror in User(), the
// panel's marks and toggles, and the effect on the hub's sounds or the device's frame rate. Made
// writes store and mirror first and calls Init last, because Init applies what is already there;
// the tests then press real buttons or flip toggles and read the results back. The two language
// pickers at the end need no panel: they set User().language and announce a scene change through
// the event centre.
class RecordsSettings : public recordstest::Hub {
 protected:
  // The stored settings as a player's earlier run left them, then the panel.
  Options& Made(int quality = 1, int sound = 1, int music = 1, int fps = 0) {
    // All four settings are written on each call, to the store and the mirror alike, so a loop
    // that builds several panels carries nothing over from the case before.
    Store().SetInt(Consts::S_SetQuality, quality);
    Store().SetInt(Consts::S_OptionSound, sound);
    Store().SetInt(Consts::S_OptionMuisc, music);
    Store().SetInt(Consts::S_LockedFps, fps);
    User().SetQuality = quality;
    User().OptionSound = sound;
    User().OptionMusic = music;
    User().IsLockedFps = fps;
    Options& options = Panel<Options>("Options");
    options.Init();
    return options;
  }
  std::vector<bool> Marks(const Options& options) {
    std::vector<bool> shown;
    // A missing mark reads as false, so it shows up as a wrong vector rather than a crash.
    for (const auto& mark : options.selFlags) shown.push_back(mark && mark->activeSelf());
    return shown;
  }
  // No test stores -100, so a key that was never written cannot pass for a real value.
  static int Stored(std::string_view key) { return Store().GetInt(key, -100); }
};

TEST_F(RecordsSettings, InitAppliesTheStoredSettingsAndMakesTheHubsSounds) {
  // Sound is off while music is on, so a panel that mixed up the two would fail below.
  Options& options = Made(2, 0, 1, 1);
  EXPECT_EQ(Marks(options), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(options.curIndex, 2);
  ASSERT_TRUE(options.soundToggle && options.musicToggle && options.fpsOptions);
  EXPECT_FALSE(options.soundToggle->isOn);
  EXPECT_TRUE(options.musicToggle->isOn);
  EXPECT_TRUE(options.fpsOptions->isOn);
  EXPECT_EQ(engine.device().targetFrameRate(), 30);
  ASSERT_TRUE(options.mainCityMusic && options.envSound);
  EXPECT_TRUE(options.mainCityMusic->activeSelf());
  // With sound off the environment sound is still made, only inactive, which lets the switch turn
  // it on later.
  EXPECT_FALSE(options.envSound->object().activeSelf());
}

TEST_F(RecordsSettings, APresetButtonStoresMirrorsAndMarksItOnce) {
  Options& options = Made();
  ASSERT_EQ(options.qualityBtns.size(), 3u);
  // Made starts on preset 1, so the order 0, 2, 1 makes each press a change, the last one back to
  // the start.
  for (int preset : {0, 2, 1}) {
    options.qualityBtns[static_cast<std::size_t>(preset)]->Press();
    EXPECT_EQ(Stored(Consts::S_SetQuality), preset);
    EXPECT_EQ(User().SetQuality, preset);
    // The whole vector is compared, so the former mark must also go out: preset 2 expects {false,
    // false, true}.
    std::vector<bool> marks(3, false);
    marks[static_cast<std::size_t>(preset)] = true;
    EXPECT_EQ(Marks(options), marks);
  }
  // Preset 1 is the applied one after the loop. The capture starts here, so the lines logged by
  // the earlier presses do not count.
  eng::LogCapture log;
  options.qualityBtns[1]->Press();
  EXPECT_FALSE(log.Contains("Options: preset")) << "the applied preset again does nothing";
}

TEST_F(RecordsSettings, EachSwitchStoresMirrorsAndAppliesItsState) {
  Options& options = Made(1, 1, 1, 0);
  // Each row ties a toggle of the panel to its stored key and its field in User() through member
  // pointers, so one loop serves all three.
  const struct {
    eng::Ref<eng::Toggle> Options::*toggle;
    std::string_view key;
    int UserArgs::*mirror;
  } switches[] = {{&Options::soundToggle, Consts::S_OptionSound, &UserArgs::OptionSound},
                  {&Options::musicToggle, Consts::S_OptionMuisc, &UserArgs::OptionMusic},
                  {&Options::fpsOptions, Consts::S_LockedFps, &UserArgs::IsLockedFps}};
  for (const auto& s : switches) {
    eng::Toggle& toggle = *(options.*s.toggle);
    const bool was = toggle.isOn;
    // Starting with the opposite value makes both steps a change and ends where the switch began:
    // a sound toggle that is on goes off, then on.
    for (bool on : {!was, was}) {
      toggle.SetIsOn(on);
      EXPECT_EQ(Stored(s.key), on ? 1 : 0) << s.key;
      EXPECT_EQ(User().*s.mirror, on ? 1 : 0) << s.key;
    }
  }
  // The loop has left sound and music on and the frame lock off, so each first flip below is again
  // a change.
  options.soundToggle->SetIsOn(false);
  EXPECT_FALSE(options.envSound->object().activeSelf());
  options.soundToggle->SetIsOn(true);
  EXPECT_TRUE(options.envSound->object().activeSelf());
  options.musicToggle->SetIsOn(false);
  EXPECT_FALSE(options.mainCityMusic->activeSelf());
  options.fpsOptions->SetIsOn(true);
  EXPECT_EQ(engine.device().targetFrameRate(), 30);
  options.fpsOptions->SetIsOn(false);
  EXPECT_EQ(engine.device().targetFrameRate(), 120);
}

TEST_F(RecordsSettings, ADamagedStoredSettingShowsTheDefaultAndStaysStoredUntilChanged) {
  // Each row damages one setting and keeps the others valid: 9 lies outside the presets 0 to 2,
  // while 2 and 5 are neither off nor on.
  const struct {
    std::string_view key;
    int quality, sound, fps;
    int stored;
  } cases[] = {{Consts::S_SetQuality, 9, 1, 0, 9}, {Consts::S_LockedFps, 1, 1, 2, 2}, {Consts::S_OptionSound, 1, 5, 0, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    eng::LogCapture log;
    Options& options = Made(c.quality, c.sound, 1, c.fps);
    // The damaged value is reported exactly once, as the key, a blank and the number; the capture
    // must therefore be open before Made runs Init.
    EXPECT_EQ(log.Count(std::string(c.key) + " " + std::to_string(c.stored)), 1u);
    EXPECT_EQ(Stored(c.key), c.stored);
    if (c.key == Consts::S_SetQuality) {
      EXPECT_EQ(Marks(options), (std::vector<bool>{true, false, false}));
      // Preset 0 is only shown as a default while 9 is still stored, so pressing it must go
      // through, unlike a second press on a preset that was really applied.
      options.qualityBtns[0]->Press();
      EXPECT_EQ(Stored(c.key), 0) << "a pick of the marked preset still applies";
    } else {
      eng::Toggle& toggle = *(c.key == Consts::S_LockedFps ? options.fpsOptions : options.soundToggle);
      // Both switches fall back to on; for the frame lock the default also reaches the device, as
      // the rate of 30 shows.
      EXPECT_TRUE(toggle.isOn);
      if (c.key == Consts::S_LockedFps) {
        EXPECT_EQ(engine.device().targetFrameRate(), 30);
      }
      toggle.SetIsOn(false);
      EXPECT_EQ(Stored(c.key), 0);
    }
    eng::Destroy(options.object());
  }
}

TEST_F(RecordsSettings, TheCurrentLanguagesToggleIsOnAndAnUnknownOneFallsToTheFirst) {
  const struct {
    const char* language;
    const char* on;
  } cases[] = {{"English", "English"}, {"HongKong", "HongKong"}, {"", "Chinese"}, {"Klingon", "Chinese"}};
  for (const auto& c : cases) {
    User().language = c.language;
    Store().SetString(Consts::S_Language, c.language);
    Options& options = Made();
    ASSERT_TRUE(options.selectCountry);
    std::vector<std::string> on;
    for (const auto& toggle : options.selectCountry->countrys)
      if (toggle && toggle->isOn) on.push_back(toggle->object().name());
    // All toggles that are on are collected, so a second one left on fails as well as a wrong one.
    EXPECT_EQ(on, (std::vector<std::string>{c.on})) << c.language;
    // Turning a toggle on while the panel is filled must not count as a choice: "Klingon" stays
    // stored although Chinese is shown.
    EXPECT_EQ(Store().GetString(Consts::S_Language, "?"), c.language) << "showing a language stores nothing";
    eng::Destroy(options.object());
  }
}

TEST_F(RecordsSettings, AChosenLanguageIsStoredAndReLabelsTheOpenPanels) {
  User().language = "Chinese";
  Title& title = Panel<Title>("Title");
  title.Init(nullptr);
  EnemyTitle& bestiary = Panel<EnemyTitle>("EnemyTitle");
  bestiary.Init(nullptr);
  Options& options = Made();
  OptionsCountry& country = *options.selectCountry;
  // The picker re-labels the panels it is linked to, so both links are set by hand before a
  // language is chosen.
  country.titles = &title;
  country.et = &bestiary;
  // Stored after the statistics were filled, so the "5 times" below can come only from a refill,
  // and its unit only from the English words.
  Store().SetInt("DeadNumber", 5);
  eng::Toggle* english = Find<eng::Toggle>(options.object(), "Panel/Language/English");
  ASSERT_TRUE(english);
  english->SetIsOn(true);
  EXPECT_EQ(Store().GetString(Consts::S_Language, ""), "English");
  EXPECT_EQ(User().language, "English");
  EXPECT_EQ(title.deadTimes->text2->text, "5 times") << "the statistics re-fill at once";
  int chinese = 0;
  // Counts the toggles that are on, whatever their language; choosing English must have switched
  // Chinese off.
  for (const auto& toggle : country.countrys) chinese += toggle->isOn ? 1 : 0;
  EXPECT_EQ(chinese, 1) << "one language is on";
  eng::LogCapture log;
  english->SetIsOn(true);
  EXPECT_FALSE(log.Contains("OptionsCountry: language")) << "pressing the chosen one again changes nothing";
}

TEST_F(RecordsSettings, EachPageButtonOpensItsConfiguredAddress) {
  Options& options = Made();
  const struct {
    const char* button;
    const char* address;
  } pages[] = {{"Panel/Page0", settings::kMakersSocialPage},
               {"Panel/Page1", settings::kQuillstonePage},
               {"Panel/Page2", settings::kFennimoorPage}};
  for (const auto& p : pages) {
    eng::Button* button = Find<eng::Button>(options.object(), p.button);
    ASSERT_TRUE(button);
    button->Press();
    // The device reports only the last address opened, so it is read after each press.
    EXPECT_EQ(engine.device().lastOpenedURL(), p.address);
  }
}

TEST_F(RecordsSettings, TheFirstRunPickerSelectsOnlyItsThreeLanguages) {
  eng::Object& picker = engine.CreateObject("SelectCountry");
  SelectCountry& select = picker.AddComponent<SelectCountry>();
  // The covers must be in place before the first frame, when Start makes its choice and sets them.
  for (int i = 0; i < 3; ++i) select.ons.push_back(&engine.CreateObject("Cover" + std::to_string(i)));
  RunSeconds(recordstest::kFrame);  // Start picks English
  EXPECT_EQ(User().language, "English");
  const struct {
    int index;
    const char* language;
    int uncovered;
  } cases[] = {{1, "Chinese", 1}, {2, "HongKong", 2}, {0, "English", 0}, {3, "English", 0}, {-1, "English", 0}};
  // Only the chosen language's cover is inactive. The order here is English, Chinese, HongKong,
  // and the indices 3 and -1, just outside it, must end with the English picked before them.
  for (const auto& c : cases) {
    select.UpteLangue(c.index);
    EXPECT_EQ(select.currectLangue, c.language) << c.index;
    EXPECT_EQ(User().language, c.language) << c.index;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(select.ons[static_cast<std::size_t>(i)]->activeSelf(), i != c.uncovered) << c.index;
  }
  std::vector<int> scenes;
  KvEventCenter::Instance().AddListener(ev::ChangeScene_0i, [&scenes](int s) { scenes.push_back(s); });
  select.Sure();
  EXPECT_EQ(scenes, (std::vector<int>{3}));
  // The choice lives in User() alone, so the fallback "none" comes back even after Sure.
  EXPECT_EQ(Store().GetString(Consts::S_Language, "none"), "none") << "the picker stores nothing";
}

TEST_F(RecordsSettings, TheDeviceLanguageViewStartsTheTutorial) {
  const struct {
    eng::SystemLanguage device;
    const char* language;
  } cases[] = {{eng::SystemLanguage::Chinese, "Chinese"},
               {eng::SystemLanguage::ChineseSimplified, "Chinese"},
               {eng::SystemLanguage::ChineseTraditional, "HongKong"},
               {eng::SystemLanguage::Korean, "Korea"},
               {eng::SystemLanguage::Japanese, "English"},
               {eng::SystemLanguage::English, "English"}};
  std::vector<int> scenes;
  KvEventCenter::Instance().AddListener(ev::ChangeScene_0i, [&scenes](int s) { scenes.push_back(s); });
  UISelectLanguage& view = engine.CreateObject("UI_SelectLanguage").AddComponent<UISelectLanguage>();
  EXPECT_EQ(view.Name(), "UI_SelectLanguage");
  // One view serves all cases, as SelectLangue follows the device's language at each call. Both
  // Chinese and ChineseSimplified give "Chinese", and Japanese ends in English.
  for (const auto& c : cases) {
    engine.device().SetSystemLanguage(c.device);
    view.SelectLangue();
    EXPECT_EQ(User().language, c.language);
  }
  EXPECT_EQ(User().selcetLevelSceneID, 5);
  EXPECT_EQ(User().levelXmlName, "1000");
  // Each call raises the scene change once. The round brackets matter: they build six entries of
  // 666, where braces would build the two entries 6 and 666.
  EXPECT_EQ(scenes, std::vector<int>(std::size(cases), 666));
}

}  // namespace
