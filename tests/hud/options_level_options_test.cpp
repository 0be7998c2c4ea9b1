// The pause and options panel on its built block in the level "1001": the
// set-up applies and stores the stored choices, each switch stores and acts,
// the day and night ambience blends, the panel opens and closes on real
// time, and the quit tells the other peers only from the host.
#include "hud/level_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/data/consts.h"
#include "app/data/fighting_networking.h"
#include "app/data/recorder_center.h"
#include "effects/audio_mgr.h"
#include "effects/environment_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "hud/quality.h"
#include "tests/hud/options_fixture.h"

namespace {

// Sets the panel up as a level would and then works its buttons and toggles. The constructor makes
// a tagged player, starts the audio manager, sends the scene-loaded event and stores default
// choices; Enter then makes the block, deactivates it and runs Init. Each choice lives both in the
// recorder and in the user args, so a test that needs other choices stores them before Enter.
// Events are noted as short strings in the order they arrive, which lets a test check their order
// as well as their number.
class OptionsLevelOptions : public ::testing::Test, protected optionstest::Scene {
 protected:
  OptionsLevelOptions() {
    eng::Object& player = engine.CreateObject("Player");
    player.SetTag("Player");
    AudioMgr::Instance().Init();
    KvEventCenter& hub = KvEventCenter::Instance();
    hub.SendEvent(ev::OnFightingSceneLoadOver);
    hub.AddListener(ev::ShowCorssHairBody_0b, [this](bool shown) { heard.push_back(shown ? "crosshair on" : "crosshair off"); });
    hub.AddListener(ev::Eax_OpenEaxSound, [this] { heard.push_back("eax on"); });
    hub.AddListener(ev::Eax_CloseEaxSound, [this] { heard.push_back("eax off"); });
    hub.AddListener(ev::net_IningJS, [this] { heard.push_back("net_IningJS"); });
    // The defaults are the middle preset, sound and music on, and the frame rate not locked.
    Stored(1, 1, 1, 0);
  }

  // The stored choices as the main city leaves them, mirrored as it does.
  void Stored(int quality, int sound, int music, int lockedFps) {
    RecorderCenter& records = RecorderCenter::Instance();
    records.SetInt(Consts::S_SetQuality, quality);
    records.SetInt(Consts::S_OptionSound, sound);
    records.SetInt(Consts::S_OptionMuisc, music);
    records.SetInt(Consts::S_LockedFps, lockedFps);
    UserArgs& user = DataCenter::Instance().m_UserArgs;
    user.SetQuality = quality;
    user.OptionSound = sound;
    user.OptionMusic = music;
    user.IsLockedFps = lockedFps;
  }

  // Each call makes a further block and leaves the earlier one in the scene; the members then
  // point at the newest. What Init sends is dropped at the end, so a test hears only what it
  // causes itself.
  LevelOptions& Enter(const std::string& level) {
    DataCenter::Instance().m_UserArgs.levelXmlName = level;
    block = Make("Textures/UI/Prefabs/Level/LevelOptions");
    EXPECT_TRUE(block);
    options = block->GetComponent<LevelOptions>();
    block->SetActive(false);  // as the level root leaves it
    options->Init(level, nullptr, nullptr);
    heard.clear();
    return *options;
  }

  // A click is recognised by its UI source still playing, so this has to be asked before the sound
  // runs out. A source that does not exist counts as no click.
  bool Clicked() const {
    const eng::AudioSource* click = AudioMgr::Instance().UISource(LevelOptions::kClickSound);
    return click && click->isPlaying();
  }
  // Silences an earlier click, which would otherwise make the next press seem to have sounded.
  void StopClick() {
    if (eng::AudioSource* click = AudioMgr::Instance().UISource(LevelOptions::kClickSound)) click->Stop();
  }
  // The fallback -99 is a value no test stores, so a key that was never written cannot pass for a
  // stored choice, not even for the -1 used below.
  int StoredInt(const char* key) const { return RecorderCenter::Instance().GetInt(key, -99); }
  // A missing mark counts as hidden, so the result keeps one entry for each preset slot.
  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (const auto& mark : options->selFlags) marks.push_back(mark && mark->activeSelf());
    return marks;
  }
  // Flips the current state, so each call is a real change and the toggle's listeners have
  // something to react to.
  void Press(eng::Toggle& toggle) { toggle.SetIsOn(!toggle.isOn); }

  eng::Object* block = nullptr;
  LevelOptions* options = nullptr;
  std::vector<std::string> heard;
};

TEST_F(OptionsLevelOptions, SetUpAppliesAndStoresTheStoredChoicesSilently) {
  // Music off and the frame rate locked both differ from the constructor's defaults, so the checks
  // below cannot pass on those.
  Stored(1, 1, 0, 1);
  LevelOptions& o = Enter("1001");
  ASSERT_TRUE(o.sceneEffect);
  EXPECT_EQ(o.curIndex, 1);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(o.sceneEffect->applied, 1);
  // The engine level is the preset index plus 2, so preset 1 gives level 3.
  EXPECT_EQ(engine.device().qualityLevel(), 3);
  EXPECT_EQ(engine.device().targetFrameRate(), LevelOptions::kLockedFps);
  EXPECT_EQ(StoredInt("SetQuality"), 1);
  EXPECT_EQ(StoredInt("OptionMuisc"), 0);
  EXPECT_TRUE(o.soundToggle->isOn);
  EXPECT_FALSE(o.musicToggle->isOn);
  EXPECT_TRUE(o.fpsOptions->isOn);
  ASSERT_TRUE(o.dayMusic && o.nightMusic);
  EXPECT_FALSE(o.dayMusic->object().activeSelf());
  EXPECT_FLOAT_EQ(o.dayMusic->volume(), 0);
  ASSERT_TRUE(o.evnEffectSound);
  EXPECT_TRUE(o.evnEffectSound->object().activeSelf());
  // The panel starts at zero scale, from which Open grows it.
  EXPECT_FLOAT_EQ(o.rect->transform().localScale().x, 0);
  EXPECT_FALSE(Clicked()) << "the panel is hidden during set-up";
}

TEST_F(OptionsLevelOptions, EachPresetButtonAppliesItsPresetAndTheSelectedOneOnlyClicks) {
  LevelOptions& o = Enter("1001");
  o.Open();
  const struct {
    int button;
    int engineLevel;
    std::vector<bool> marks;
  } cases[] = {{2, 4, {false, false, true}}, {0, 2, {true, false, false}}, {1, 3, {false, true, false}}};
  for (const auto& c : cases) {
    // No preset maps to -1, so a correct level afterwards can only come from this press.
    engine.device().SetQualityLevel(-1);
    StopClick();
    o.qualityBtns[static_cast<std::size_t>(c.button)]->Press();
    EXPECT_TRUE(Clicked()) << c.button;
    EXPECT_EQ(engine.device().qualityLevel(), c.engineLevel) << c.button;
    EXPECT_EQ(Marks(), c.marks) << c.button;
    EXPECT_EQ(StoredInt("SetQuality"), c.button);
    EXPECT_EQ(DataCenter::Instance().m_UserArgs.SetQuality, c.button);
  }
  // Pressed again, the selected one clicks and changes nothing.
  engine.device().SetQualityLevel(-1);
  StopClick();
  o.qualityBtns[1]->Press();
  EXPECT_TRUE(Clicked());
  EXPECT_EQ(engine.device().qualityLevel(), -1);
}

// The level root nests the panel inactive: it is set up before it ever woke.
TEST_F(OptionsLevelOptions, APanelSetUpBeforeItFirstWakesWorksOnceOpened) {
  // Preset 0 differs from the default 1, so the engine level 2 below shows that Init read this
  // choice.
  Stored(0, 1, 1, 0);
  eng::Object& hidden = engine.CreateObject("HiddenParent");
  hidden.SetActive(false);
  const auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/Level/LevelOptions");
  ASSERT_TRUE(tmpl);
  // Created under an inactive parent, the panel does not wake on instantiation.
  eng::Object& go = eng::Instantiate(*tmpl, &hidden.transform());
  LevelOptions* o = go.GetComponent<LevelOptions>();
  ASSERT_TRUE(o);
  // Switched off itself before the parent comes on; otherwise activating the parent would wake it
  // ahead of Init.
  go.SetActive(false);
  hidden.SetActive(true);
  o->Init("1001", nullptr, nullptr);
  EXPECT_EQ(engine.device().qualityLevel(), 2);
  o->Open();
  engine.RunFrames(1, 0.02f);
  EXPECT_EQ(o->selFlags[0]->activeSelf(), true);
  EXPECT_TRUE(o->soundToggle->isOn);
  o->qualityBtns[2]->Press();
  EXPECT_EQ(engine.device().qualityLevel(), 4);
  // The mirrored choice changes only if the toggle's listener was bound, although Init ran before
  // the panel woke.
  o->soundToggle->SetIsOn(false);
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.OptionSound, 0);
}

TEST_F(OptionsLevelOptions, AStoredPresetOutsideTheTableMarksAndAppliesNothing) {
  // One value above the three presets and one below them; the engine level -5 is a marker that
  // must survive the set-up.
  for (int stored : {7, -1}) {
    Stored(stored, 1, 1, 0);
    engine.device().SetQualityLevel(-5);
    LevelOptions& o = Enter("1001");
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false})) << stored;
    EXPECT_EQ(engine.device().qualityLevel(), -5) << stored;
    // The stored number is kept as it was, neither clamped nor replaced by a default.
    EXPECT_EQ(StoredInt("SetQuality"), stored);
    // A real pick mends it.
    o.Open();
    o.qualityBtns[2]->Press();
    EXPECT_EQ(StoredInt("SetQuality"), 2);
    EXPECT_EQ(engine.device().qualityLevel(), 4);
  }
}

TEST_F(OptionsLevelOptions, SwitchesStoreMirrorAndAct) {
  LevelOptions& o = Enter("1001");
  o.Open();
  // Open has already sent its crosshair event, which would spoil the exact list compared below.
  heard.clear();
  Press(*o.soundToggle);
  EXPECT_EQ(StoredInt("OptionSound"), 0);
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.OptionSound, 0);
  EXPECT_FALSE(o.evnEffectSound->object().activeSelf());
  Press(*o.soundToggle);
  EXPECT_TRUE(o.evnEffectSound->object().activeSelf());
  EXPECT_EQ(heard, (std::vector<std::string>{"eax off", "eax on"}));

  Press(*o.musicToggle);
  EXPECT_EQ(StoredInt("OptionMuisc"), 0);
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.OptionMusic, 0);
  // Both loops go silent whatever the time of day, since the switch acts on the objects and not on
  // the blend.
  EXPECT_FALSE(o.dayMusic->object().activeSelf());
  EXPECT_FALSE(o.nightMusic->object().activeSelf());
  Press(*o.musicToggle);
  EXPECT_TRUE(o.dayMusic->object().activeSelf());
  EXPECT_TRUE(o.nightMusic->object().activeSelf());

  Press(*o.fpsOptions);
  EXPECT_EQ(StoredInt("LockedFps"), 1);
  EXPECT_EQ(DataCenter::Instance().m_UserArgs.IsLockedFps, 1);
  EXPECT_EQ(engine.device().targetFrameRate(), LevelOptions::kLockedFps);
  Press(*o.fpsOptions);
  EXPECT_EQ(engine.device().targetFrameRate(), LevelOptions::kFreeFps);
}

TEST_F(OptionsLevelOptions, TheAmbienceBlendsBetweenDayAndNight) {
  LevelOptions& o = Enter("1001");
  ASSERT_TRUE(o.shopAudio);
  // Set before InitMusic, which starts the mix from the current time of day: by night the Night
  // group is at 1 and Day at 0.
  DataCenter::Instance().m_GameArgs.dayOrNight = DayType::Moon;
  o.InitMusic();
  engine.RunFrames(1, 0.02f);
  EXPECT_FLOAT_EQ(o.shopAudio->GetGroupVolume("Night"), 1);
  EXPECT_FLOAT_EQ(o.shopAudio->GetGroupVolume("Day"), 0);
  o.NightToDayMusic();
  RunSeconds(10);
  // The blend takes 20 s, so after 10 s Day stands near 10 / 20 = 0.5; the tolerance allows for
  // the frame steps.
  EXPECT_NEAR(o.shopAudio->GetGroupVolume("Day"), 0.5f, 0.02f);
  RunSeconds(10.1f);
  EXPECT_FLOAT_EQ(o.shopAudio->GetGroupVolume("Day"), 1);
  EXPECT_FLOAT_EQ(o.shopAudio->GetGroupVolume("Night"), 0);
  o.DayToNightMusic();
  RunSeconds(20.1f);
  EXPECT_FLOAT_EQ(o.shopAudio->GetGroupVolume("Night"), 1);

  // These are the volumes of the two loops themselves, apart from the mixer groups above; both
  // reach 1 just after the 3 s passed in.
  o.OpenMuis(1, 3);
  RunSeconds(3.1f);
  EXPECT_FLOAT_EQ(o.dayMusic->volume(), 1);
  EXPECT_FLOAT_EQ(o.nightMusic->volume(), 1);
}

TEST_F(OptionsLevelOptions, TheTutorialLeavesTheMixerAsItIs) {
  LevelOptions& o = Enter("1000");
  ASSERT_TRUE(o.shopAudio);
  // Read beforehand, so the test needs no assumption about the mixer's initial volumes. In another
  // level, InitMusic at night would set Day to 0 and Night to 1.
  const float day = o.shopAudio->GetGroupVolume("Day");
  const float night = o.shopAudio->GetGroupVolume("Night");
  DataCenter::Instance().m_GameArgs.dayOrNight = DayType::Moon;
  o.InitMusic();
  RunSeconds(0.1f);
  EXPECT_FLOAT_EQ(o.shopAudio->GetGroupVolume("Day"), day);
  EXPECT_FLOAT_EQ(o.shopAudio->GetGroupVolume("Night"), night);
}

TEST_F(OptionsLevelOptions, ThePanelGrowsInAndOutOnRealTimeWithThePausedGame) {
  LevelOptions& o = Enter("1001");
  // Scaled time now stands still, so an animation that used it would never leave its starting
  // size.
  engine.SetTimeScale(0);
  o.Open();
  EXPECT_TRUE(block->activeSelf());
  RunSeconds(0.4f);
  EXPECT_NEAR(o.rect->transform().localScale().x, 1, 1e-4f);
  o.Close();
  RunSeconds(0.4f);
  EXPECT_NEAR(o.rect->transform().localScale().x, 0, 1e-4f);
  EXPECT_EQ(heard, (std::vector<std::string>{"crosshair off", "crosshair on"}));
}

TEST_F(OptionsLevelOptions, OnlyTheHostsQuitTellsTheOtherPeers) {
  const struct {
    bool unet, server;
    // In turn a solo game, a client and a host; both flags are written for each case, so nothing
    // carries over from the one before.
    bool tells;
  } cases[] = {{false, false, false}, {true, false, false}, {true, true, true}};
  for (const auto& c : cases) {
    FightingNetworking& net = FightingNetworking::Instance();
    net.isUnet = c.unet;
    net.isServer = c.server;
    LevelOptions& o = Enter("1001");
    o.Open();
    heard.clear();
    o.GotoMainCity();
    EXPECT_FALSE(block->activeSelf());
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "net_IningJS"), c.tells ? 1 : 0) << c.unet << c.server;
  }
}

// The panel takes clicks while it shrinks away after Close: its quit
// button then ends nothing.
TEST_F(OptionsLevelOptions, TheQuitButtonOfAClosingPanelIsIgnored) {
  LevelOptions& o = Enter("1001");
  const eng::Transform* quit = block->transform().Find("Panel/QuitButton");
  ASSERT_TRUE(quit && quit->object().GetComponent<eng::Button>());
  o.Open();
  RunSeconds(0.4f);
  o.Close();
  // Early in the shrink, which the test above gives 0.4 s to finish, so the button is still there
  // to be pressed.
  RunSeconds(0.05f);
  quit->object().GetComponent<eng::Button>()->Press();
  EXPECT_TRUE(block->activeSelf()) << "the level goes on";
  // Opening again makes the quit button count once more, even though the earlier press was
  // ignored.
  o.Open();
  quit->object().GetComponent<eng::Button>()->Press();
  EXPECT_FALSE(block->activeSelf());
}

// Every caption of the panel reads a text of its own in each language.
TEST(OptionsLevelOptionsTexts, EveryCaptionIsDefinedInEveryLanguage) {
  for (eng::SystemLanguage language : {eng::SystemLanguage::ChineseSimplified, eng::SystemLanguage::ChineseTraditional,
                                       eng::SystemLanguage::English, eng::SystemLanguage::Korean,
                                       eng::SystemLanguage::Japanese}) {
    // The language has to be chosen before the tables load, so each one gets a scene of its own
    // instead of a shared fixture.
    optionstest::Scene scene(language);
    eng::Object* block = scene.Make("Textures/UI/Prefabs/Level/LevelOptions");
    ASSERT_TRUE(block);
    LevelOptions* options = block->GetComponent<LevelOptions>();
    block->SetActive(false);
    options->Init("1001", nullptr, nullptr);
    // A fixed count keeps the loop below from passing on an empty or shortened list.
    ASSERT_EQ(options->texts.size(), 10u);
    for (const auto& text : options->texts) {
      ASSERT_TRUE(text);
      EXPECT_FALSE(text->text.empty()) << text->object().name();
      // This is the text a caption shows when its name has no entry in the language table.
      EXPECT_NE(text->text, "Undefined text") << text->object().name() << " in language " << static_cast<int>(language);
    }
  }
}

}  // namespace
