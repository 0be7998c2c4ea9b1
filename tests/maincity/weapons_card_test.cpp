// The weapon card and its level bar: the stats of a weapon at a level from
// today's tables, the weight's unit by the chosen language, the favoured
// weapon's doubled critical rate, the fire-mode mark, the bar's share of
// lit images and its timing, and every text the picker shows defined in
// every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "maincity/show_image.h"
#include "maincity/weapon_info_ui.h"
#include "tests/maincity/weapons_fixture.h"

namespace {

using weaponstest::kFrame;
using weaponstest::PickerCity;

// Checks the weapon card on the real picker block and the level bar on hand-made objects. Card
// tests store the level and the slot's weapon first, open the picker, let frames run, then read
// the widgets. Bar tests call UpdateUI and step the engine, because the lit count changes at the
// end of a frame and not in the call. Tests that open the picker repeatedly destroy the block
// before the next Open.
class WeaponPickerCard : public PickerCity {
 protected:
  // A bar of `images` images on a fresh object.
  ShowImage& Bar(int images, int number, bool animated) {
    eng::Object& bar = engine.CreateObject("Bar");
    ShowImage& show = bar.AddComponent<ShowImage>();
    for (int i = 0; i < images; ++i) {
      eng::Object& o = engine.CreateObject("Pip" + std::to_string(i));
      o.transform().SetParent(&bar.transform(), false);
      show.objs.emplace_back(&o);
    }
    // Set apart from the image count, so a test can make the bar's full value differ from the
    // images it has.
    show.number = number;
    show.isAnimator = animated;
    return show;
  }
  // Reads each image's own active flag, so the count doesn't depend on whether the bar's parents
  // are shown.
  static int Lit(const ShowImage& bar) {
    int lit = 0;
    for (const auto& o : bar.objs) lit += o->activeSelf() ? 1 : 0;
    return lit;
  }
};

TEST_F(WeaponPickerCard, ShowsTheWeaponsRowOfItsLevel) {
  struct Case {
    const char* weapon;
    int level;
    const char* clip;
    // The sum of the two clip numbers: 30/180 gives 210 and 39/328 gives 367.
    const char* capacity;
    const char* power;
    const char* penetrate;
    int pips;
    bool automatic;
  };
  // Configs/WeaponLevel.csv; level 0 (locked) reads the level-1 row with one pip.
  const Case cases[] = {{"AK47", 1, "30/180", "210", "22", "1", 1, true},
                        {"AK47", 4, "39/328", "367", "38", "2", 4, true},
                        {"DBS", 5, "2/78", "80", "120", "3", 5, false},
                        {"UTS15", 0, "15/75", "90", "45", "2", 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " at level " + std::to_string(c.level));
    RecorderCenter::Instance().SetInt(c.weapon, c.level);
    // The key of slot 0; Open(0) starts on the weapon it names.
    RecorderCenter::Instance().SetString("OneWeapon", c.weapon);
    Open(0);
    // Fifteen frames, enough for five pips even if they light one by one at 30 ms.
    RunSeconds(0.3f);
    EXPECT_EQ(TextOf("RightSide/Card/weaponName"), Language::Instance().GetText(std::string(c.weapon) + "Text"));
    EXPECT_EQ(TextOf("RightSide/Card/clip"), c.clip);
    EXPECT_EQ(TextOf("RightSide/Card/clipCapacity"), c.capacity);
    EXPECT_EQ(TextOf("RightSide/Card/power"), c.power);
    EXPECT_EQ(TextOf("RightSide/Card/penetrate"), c.penetrate);
    EXPECT_EQ(Lit(*Find("RightSide/Card/Level")->GetComponent<ShowImage>()), c.pips);
    EXPECT_EQ(Shown("RightSide/Card/Auto"), c.automatic);
    EXPECT_EQ(Shown("RightSide/Card/Manual"), !c.automatic);
    // The next Open points block at a new copy, so the old one has to go while the pointer still
    // names it.
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
  }
}

TEST_F(WeaponPickerCard, TheFavouredWeaponShowsItsCriticalRateTwiceInGreen) {
  DataCenter::Instance().m_UserArgs.currectGoodWeapon = "M4A1";
  RecorderCenter::Instance().SetString("OneWeapon", "M4A1");
  SelectWeapon& picker = Open(0);
  // A reference to the live widget, so the checks after SelectUpdate read the new weapon's text
  // and colour.
  const eng::Text& crit = *Find("RightSide/Card/critRate")->GetComponent<eng::Text>();
  EXPECT_EQ(crit.text, "12% + 12%");
  EXPECT_NE(crit.color, eng::Color::White());
  picker.SelectUpdate("AK47");
  EXPECT_EQ(crit.text, "8%");
  // The tint must be undone on the switch, or the next weapon would look favoured too.
  EXPECT_EQ(crit.color, eng::Color::White());
}

TEST_F(WeaponPickerCard, WeightIsWrittenPlainWithTheUnitOfTheChosenLanguage) {
  struct Case {
    float kilograms;
    bool chinese;
    const char* text;
  };
  const Case cases[] = {{3.5f, false, "3.5KG"}, {18, true, "18公斤"}, {0.9f, false, "0.9KG"},
                        {1234.567f, false, "1234.567KG"}};
  for (const Case& c : cases) EXPECT_EQ(WeaponInfoUI::WeightText(c.kilograms, c.chinese), c.text);
  // The unit follows this field: the fixture set up the Language texts in English, and they are
  // left alone here.
  DataCenter::Instance().m_UserArgs.language = "Chinese";
  RecorderCenter::Instance().SetString("OneWeapon", "M134");
  Open(0);
  EXPECT_EQ(TextOf("RightSide/Card/weight"), "18公斤");
}

TEST_F(WeaponPickerCard, TheBarLightsItsShareOfImagesAndNeverMore) {
  struct Case {
    int images, number, value, lit;
  };
  // The counts fit a whole-number step of number / images per image. For 5 images of 10 the step
  // is 2, so 7 lights 3; for 5 images of 4 it is 0 and nothing lights. Values past the top stop at
  // the image count, and negative values or an empty bar give 0.
  const Case cases[] = {{5, 5, 3, 3}, {5, 5, 0, 0}, {5, 5, 9, 5}, {5, 10, 7, 3},
                        {5, 4, 3, 0}, {0, 5, 3, 0}, {5, 5, -2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " on " + std::to_string(c.images) + " images of " +
                 std::to_string(c.number));
    ShowImage& bar = Bar(c.images, c.number, false);
    bar.UpdateUI(c.value);
    EXPECT_EQ(Lit(bar), 0) << "lit at the end of the frame";
    engine.RunFrame(kFrame);
    EXPECT_EQ(Lit(bar), c.lit);
    engine.Destroy(bar.object());
  }
}

TEST_F(WeaponPickerCard, AnAnimatedBarLightsOneImageEvery30Milliseconds) {
  ShowImage& bar = Bar(5, 5, true);
  // Lit beforehand, so the 0 after UpdateUI proves that the call itself puts them out.
  for (const auto& o : bar.objs) o->SetActive(true);
  bar.UpdateUI(3);
  EXPECT_EQ(Lit(bar), 0) << "every image goes out at once";
  // A frame of zero length lets the count be set without using up any time, so the eight steps
  // below start from zero.
  engine.RunFrame(0.0f);  // the end of this frame sets the count
  std::vector<int> seen;
  for (int i = 0; i < 8; ++i) {
    engine.RunFrame(kFrame);  // one physics step each
    seen.push_back(Lit(bar));
  }
  // 0.03 s is reached on every second step of 0.02 s.
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3}));
  // The animation ends by itself once the third image is lit. Images come on at steps 2, 4 and 6,
  // so the wait restarts from zero each time; carrying over the spare 0.01 s would light the
  // second at step 3.
  EXPECT_FALSE(bar.isStart);
}

TEST_F(WeaponPickerCard, EveryTextThePickerShowsIsDefinedInEveryLanguage) {
  std::vector<std::string> ids = {"WeaponComingSoonText"};
  for (const std::string& w : DataCenter::Instance().GetWeaponNames()) {
    ids.push_back(w + "UnLock");
    ids.push_back(w + "Text");
  }
  for (eng::SystemLanguage language :
       {eng::SystemLanguage::ChineseSimplified, eng::SystemLanguage::ChineseTraditional, eng::SystemLanguage::English,
        eng::SystemLanguage::Korean, eng::SystemLanguage::Japanese}) {
    SCOPED_TRACE(static_cast<int>(language));
    Speak(language);
    // Looked up directly, because the open picker shows the texts of one chosen weapon and the
    // walk below would miss the others.
    for (const std::string& id : ids) EXPECT_NE(Language::Instance().GetText(id), Language::kUndefinedText) << id;
    Open(0);
    // Walks the whole block with a stack instead of recursion. Hidden objects are visited too, so
    // a text that appears only in another state of the picker is also checked.
    std::vector<eng::Object*> pending{block};
    while (!pending.empty()) {
      eng::Object* o = pending.back();
      pending.pop_back();
      if (const eng::Text* t = o->GetComponent<eng::Text>()) {
        EXPECT_NE(t->text, Language::kUndefinedText) << o->name();
      }
      for (int i = 0; i < o->transform().childCount(); ++i) pending.push_back(&o->transform().GetChild(i).object());
    }
    engine.Destroy(*block);
    engine.RunFrame(kFrame);
  }
}

}  // namespace
