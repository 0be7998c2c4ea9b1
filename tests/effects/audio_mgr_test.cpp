// The sound manager: the capped pools of configured sounds, the fixed
// interface sounds by index, the sound option and the reports of bad input.
#include "effects/audio_mgr.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/data/data_center.h"
#include "app/data/fighting_networking.h"
#include "effects/ui_sound_table.h"
#include "engine/audio/audio_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_event_center.h"
#include "tests/support/asset_folder.h"
#include "tests/support/fresh_singletons.h"
#include "tools/content_writer.h"
#include "tools/sound_synth.h"

namespace audiomgrtest {

// The configuration writes paths with backslashes, while the templates are stored under forward
// slashes, so a configured sound is found only if the one form is turned into the other.
constexpr const char* kSfx = "Audio\\SFX\\Prefab\\";
// The frame counts in the tests are chosen around this length: 6 frames of 0.05 s make 0.3 s and
// fall inside the clip, 12 frames make 0.6 s and run past its end.
constexpr float kClipSeconds = 0.5f;

// The folder is the same for each row, so the id picks the template and maxNum caps the number of
// sources made for it.
AudioCfg Row(const std::string& id, int maxNum) { return AudioCfg{id, kSfx, maxNum}; }

// An assets folder with a half-second clip, a sound template over it for
// every fixed interface sound and for the configured ids below, and one
// template that carries no audio source.
class AudioPools : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  // Writes the templates, points the resources at them and only then hands the configuration to
  // the manager. The sound option is set to 1 because at 0 nothing would start to play.
  void SetUp() override {
    eng::RegisterAudioComponents(engine.Module<eng::ComponentRegistry>());
    synth::Sound clip{"Audio/Test/Beep", 8000, 1, std::vector<float>(synth::Frames(kClipSeconds, 8000), 0.1f)};
    assets.Write("Audio/Test/Beep.wav", synth::EncodeWav(clip));
    for (const UISoundEntry& entry : UISoundTable()) WriteSound(gen::Folder(entry.folder), entry.sound);
    for (const char* id : {"SFX_Zero_pfb", "SFX_One_pfb", "SFX_Two_pfb", "SFX_Three_pfb", "SFX_Weapon_AK_Reload_pfb",
                           "SFX_Weapon_AK_Equip_pfb"}) {
      WriteSound("Audio/SFX/Prefab/", id);
    }
    assets.Write("Audio/SFX/Prefab/SFX_Mute_pfb.prefab", R"({"name": "SFX_Mute_pfb"})");
    engine.Module<eng::Resources>().SetRoot(assets.root());
    DataCenter::Instance().m_UserArgs.OptionSound = 1;
    // Two rows are there to fail: SFX_Mute_pfb has a template without a source, and
    // SFX_Missing_pfb has no template at all. Both get past the configuration lookup, unlike an id
    // without a row.
    audio.Init({Row("SFX_Zero_pfb", 0), Row("SFX_One_pfb", 1), Row("SFX_Two_pfb", 2), Row("SFX_Three_pfb", 3),
                Row("SFX_Weapon_AK_Reload_pfb", 1), Row("SFX_Weapon_AK_Equip_pfb", 1), Row("SFX_Mute_pfb", 1),
                Row("SFX_Missing_pfb", 1)});
  }

  void WriteSound(const std::string& folder, const std::string& id) {
    assets.Write(folder + id + ".prefab", gen::SoundTemplate(id, "Audio/Test/Beep", 1.0f));
  }

  // The tagged player has to exist before the event goes out, because outside network play the
  // fixed sounds are made in answer to it and some of them hang under the player.
  eng::Object& EnterFight() {
    eng::Object& player = engine.CreateObject("Player");
    player.SetTag("Player");
    KvEventCenter::Instance().SendEvent(ev::OnFightingSceneLoadOver);
    return player;
  }
  // The manager is told first, while its sources still exist. Then the scene's objects are
  // destroyed, and one short frame lets that take effect.
  void LeaveFight() {
    KvEventCenter::Instance().SendEvent(ev::OnLeaveFightingScene);
    engine.DestroySceneObjects();
    engine.RunFrames(1, 0.01f);
  }

  // Asks whether the pool exists before reading it, so an id that has none gives an empty list and
  // the manager's map is not changed. A reference whose source is gone may come back as null,
  // which Playing allows for.
  std::vector<eng::AudioSource*> Pool(const std::string& id) {
    std::vector<eng::AudioSource*> out;
    if (audio.inUseAudioSources.contains(id)) {
      for (const auto& s : audio.inUseAudioSources.at(id)) out.push_back(s.get());
    }
    return out;
  }
  int Playing(const std::string& id) {
    int n = 0;
    for (eng::AudioSource* s : Pool(id)) n += s && s->isPlaying();
    return n;
  }

  testsupport::AssetFolder assets;
  // Members are built in the order of their declaration, and this one reads the root of the assets
  // folder, so the folder has to stay above it.
  eng::Engine engine{eng::EngineConfig{assets.root()}};
  AudioMgr& audio = AudioMgr::Instance();
};

TEST_F(AudioPools, RequestsBeyondTheCapOfBusySourcesAreDropped) {
  EnterFight();
  struct Case {
    const char* id;
    int maxNum;
  };
  for (const Case& c : {Case{"SFX_Zero_pfb", 0}, Case{"SFX_One_pfb", 1}, Case{"SFX_Two_pfb", 2}, Case{"SFX_Three_pfb", 3}}) {
    // Makes one request more than the cap with no frame in between, so no source can have ended.
    // With a cap of 2 the requests carry x 0, 1 and 2, and the third is dropped; with a cap of 0
    // even the first is.
    for (int i = 0; i <= c.maxNum; ++i) audio.PlayAudio(c.id, {static_cast<float>(i), 0, 0});
    EXPECT_EQ(Pool(c.id).size(), static_cast<std::size_t>(c.maxNum)) << c.id;
    EXPECT_EQ(Playing(c.id), c.maxNum) << c.id;
    for (eng::AudioSource* s : Pool(c.id)) EXPECT_EQ(s->transform().parent(), audio.audioRootTr.get()) << c.id;
  }
  // The first request of a full pool still plays from its own source, unmoved.
  EXPECT_EQ(Pool("SFX_Two_pfb")[1]->transform().position(), (eng::Vector3{1, 0, 0}));
}

TEST_F(AudioPools, ASourceWhoseClipEndedIsTheNextOnePlayedAtTheNewPosition) {
  EnterFight();
  audio.PlayAudio("SFX_Two_pfb", {1, 0, 0});
  engine.RunFrames(6, 0.05f);  // the first is halfway through its clip
  audio.PlayAudio("SFX_Two_pfb", {2, 0, 0});
  // The first source has now had 0.6 s of a 0.5 s clip, the second only 0.3 s, so exactly one is
  // free.
  engine.RunFrames(6, 0.05f);  // the first has ended, the second plays on
  ASSERT_EQ(Playing("SFX_Two_pfb"), 1);
  audio.PlayAudio("SFX_Two_pfb", {5, 0, 0});
  // The pool already holds its two sources, so the third play can only reuse one. The free one is
  // at index 0 and moves from x 1 to x 5.
  const std::vector<eng::AudioSource*> pool = Pool("SFX_Two_pfb");
  ASSERT_EQ(pool.size(), 2u) << "no source beyond the ones made";
  EXPECT_TRUE(pool[0]->isPlaying());
  EXPECT_EQ(pool[0]->transform().position(), (eng::Vector3{5, 0, 0}));
}

TEST_F(AudioPools, TheSoundOptionSilencesPlaysButNotStops) {
  EnterFight();
  // A value other than 0 counts as on, which is what the 7 is for. The 0 has to come first, while
  // nothing has started, because switching the option off does not stop a source that is already
  // playing.
  for (int option : {0, 1, 7}) {
    DataCenter::Instance().m_UserArgs.OptionSound = option;
    audio.PlayAudio("SFX_Three_pfb", {});
    audio.PlayUISound(18, 0);
    const bool on = option != 0;
    EXPECT_EQ(Playing("SFX_Three_pfb") > 0, on) << option;
    EXPECT_EQ(audio.taskLast->isPlaying(), on) << option;
  }
  // The option goes off while both sounds still play, so the stops below have to work regardless
  // of it.
  DataCenter::Instance().m_UserArgs.OptionSound = 0;
  audio.StopAudio("SFX_Three_pfb");
  // Index 18 started this source, but stopping does not go by the same index: this call leaves it
  // playing, and index 1 ends it.
  audio.StopUISound(18);
  EXPECT_TRUE(audio.taskLast->isPlaying()) << "only index 1 stops the countdown";
  audio.StopUISound(1);
  EXPECT_EQ(Playing("SFX_Three_pfb"), 0);
  EXPECT_FALSE(audio.taskLast->isPlaying());
}

TEST_F(AudioPools, TheInterfaceSoundsPlayByIndexAndOtherIndicesAreReported) {
  eng::Object& player = EnterFight();
  struct Case {
    int index;
    const char* sound;  // null: the index names no source
  };
  // The rows sit on both sides of each edge: 0 and 1, 39 and 40, 98 and 99, 103 and 104.
  const Case cases[] = {{-1, nullptr}, {0, nullptr},     {1, "UI_Machine_Into_pfb"}, {39, "UI_Story_Achieve_pfb"},
                        {40, nullptr}, {98, nullptr},    {99, "UI_General_Restrict_pfb"},
                        {103, "SFX_EnemyComming_01_pfb"}, {104, nullptr}};
  for (const Case& c : cases) {
    // A new capture for each row ties an error to the index that caused it.
    eng::LogCapture log;
    audio.PlayUISound(c.index, 0);
    eng::AudioSource* source = audio.UISource(c.index);
    if (c.sound) {
      ASSERT_NE(source, nullptr) << c.index;
      EXPECT_TRUE(source->isPlaying()) << c.index;
      // An instance bears its template's name with "(Clone)" added, which shows which template the
      // source was made from.
      EXPECT_EQ(source->object().name(), std::string(c.sound) + "(Clone)") << c.index;
      EXPECT_TRUE(log.Entries().empty()) << c.index;
    } else {
      EXPECT_EQ(source, nullptr) << c.index;
      EXPECT_TRUE(log.Contains("no interface sound at index " + std::to_string(c.index), eng::LogLevel::Error))
          << c.index;
    }
  }
  // The death sound and the video revive are two sources of one template.
  audio.PlayUISound(16, 0);
  audio.PlayUISound(17, 0);
  ASSERT_NE(audio.openDead.get(), audio.onClickVido.get());
  EXPECT_TRUE(audio.openDead->isPlaying() && audio.onClickVido->isPlaying());
  // The item-use sounds follow the player; a delayed sound waits, playing.
  for (int index : {28, 29, 30}) EXPECT_EQ(audio.UISource(index)->transform().parent(), &player.transform()) << index;
  audio.PlayUISound(5, 0.3f);
  // A delayed source counts as playing from the request on, so isPlaying alone does not show that
  // the clip has begun.
  EXPECT_TRUE(audio.pushGameInto->isPlaying());
  EXPECT_EQ(audio.pushGameInto->time(), 0.0f);
}

TEST_F(AudioPools, BadInputIsReportedOnceNamingItAndPlaysNothing) {
  EnterFight();
  struct Case {
    const char* id;
    const char* error;
  };
  const Case cases[] = {
      {"", "Audio not config (an empty sound id)"},
      {"SFX_Nowhere_pfb", "Audio not config SFX_Nowhere_pfb"},
      {"SFX_Mute_pfb", "\"Audio\\SFX\\Prefab\\SFX_Mute_pfb\" has no audio source"},
      {"SFX_Missing_pfb", "no sound template \"Audio\\SFX\\Prefab\\SFX_Missing_pfb\""},
  };
  for (const Case& c : cases) {
    eng::LogCapture log;
    audio.PlayAudio(c.id, {});
    audio.PlayAudio(c.id, {});
    // Ids that begin with "SFX_M" have a row but no usable template, and that is reported once for
    // both requests. An id without a row is reported at each request, which gives two entries.
    EXPECT_EQ(log.Entries().size(), std::string(c.id).starts_with("SFX_M") ? 1u : 2u) << c.id;
    EXPECT_TRUE(log.Contains(c.error, eng::LogLevel::Error)) << c.id << ": " << (log.Entries().empty() ? "" : log.Entries()[0].message);
    EXPECT_EQ(Playing(c.id), 0) << c.id;
  }
  eng::LogCapture log;
  // One bad row costs only itself: it is reported and left out, and the row after it is still
  // taken in.
  audio.Init({Row("SFX_Bad_pfb", -1), Row("SFX_One_pfb", 1)});
  EXPECT_TRUE(log.Contains("\"SFX_Bad_pfb\" has a negative MaxNum (-1)", eng::LogLevel::Error));
  EXPECT_FALSE(audio.audioCfgDic.contains("SFX_Bad_pfb"));
  EXPECT_TRUE(audio.audioCfgDic.contains("SFX_One_pfb"));
}

TEST_F(AudioPools, TheNextFightMakesFreshSourcesUnderItsOwnRoot) {
  EnterFight();
  audio.PlayAudio("SFX_One_pfb", {});
  // These are references and not plain pointers, so they can still be asked whether their object
  // lives after the scene has been destroyed.
  const eng::Ref<eng::AudioSource> first = Pool("SFX_One_pfb").at(0);
  const eng::Ref<eng::Transform> firstRoot = audio.audioRootTr;
  LeaveFight();
  // The pools have to be emptied on leaving. Entries kept from the old fight would refer to
  // destroyed sources and still count towards the cap.
  EXPECT_TRUE(audio.inUseAudioSources.empty());
  EXPECT_FALSE(first.alive());

  EnterFight();
  audio.PlayAudio("SFX_One_pfb", {});
  ASSERT_EQ(Pool("SFX_One_pfb").size(), 1u);
  EXPECT_EQ(Pool("SFX_One_pfb")[0]->transform().parent(), audio.audioRootTr.get());
  EXPECT_NE(audio.audioRootTr, firstRoot);
  EXPECT_TRUE(audio.UISource(18) != nullptr);
}

// In network play the fixed sources wait for the local player object.
TEST_F(AudioPools, InNetworkPlayTheFixedSourcesAreMadeOnceThePlayerIsThere) {
  // The mode is set before the fight is entered, because the event sent there is what would
  // otherwise make the fixed sources at once.
  FightingNetworking::Instance().SetUnet(true);
  eng::Object& player = EnterFight();
  // An object tagged as the player is already in the scene, yet none of these frames may make the
  // sources: only MainRole ends the wait.
  engine.RunFrames(5, 0.05f);
  EXPECT_EQ(audio.UISource(1), nullptr);
  eng::LogCapture log;
  FightingNetworking::Instance().MainRole = &player;
  engine.RunFrames(3, 0.05f);
  // The logged text says that the role was found and that the sounds are being set up.
  EXPECT_TRUE(log.Contains("找到角色，初始化与生成声音", eng::LogLevel::Info));
  ASSERT_NE(audio.UISource(1), nullptr);
  EXPECT_EQ(audio.UISource(28)->transform().parent(), &player.transform());
  FightingNetworking::Instance().SetUnet(false);
}

TEST_F(AudioPools, NameBuildersPickTheirSoundAndEquippingCutsTheReload) {
  EnterFight();
  struct Case {
    int hitType;
    const char* prefix;  // null: nothing at all
  };
  // The impact sounds have no rows here, so the error itself reveals the name that was built: type
  // 0 gives Flesh, 1 Wall and 2 Metal. The check covers only the start of the name. Types outside
  // that range, such as 3 and -1, request nothing and so log nothing.
  for (const Case& c : {Case{0, "Audio not config SFX_Impact_Flesh0"}, Case{1, "Audio not config SFX_Impact_Wall0"},
                        Case{2, "Audio not config SFX_Impact_Metal0"}, Case{3, nullptr}, Case{-1, nullptr}}) {
    eng::LogCapture log;
    audio.PlayHitSound(c.hitType, {});
    EXPECT_EQ(log.Entries().size(), c.prefix ? 1u : 0u) << c.hitType;
    if (c.prefix) {
      EXPECT_TRUE(log.Contains(c.prefix)) << c.hitType;
    }
  }
  // The weapon's name goes into the middle of the id: "AK" becomes SFX_Weapon_AK_Reload_pfb, which
  // the fixture has configured with a cap of 1.
  audio.PlayWeaponReloadSound("AK", {});
  ASSERT_EQ(Playing("SFX_Weapon_AK_Reload_pfb"), 1);
  audio.PlayWeaponEquipSound("AK", {});
  EXPECT_EQ(Playing("SFX_Weapon_AK_Reload_pfb"), 0);
  EXPECT_EQ(Playing("SFX_Weapon_AK_Equip_pfb"), 1);
}

// A listener hears the sounds that start playing, from a new source or a
// reused one, and nothing for a request that plays nothing.
TEST_F(AudioPools, PlayedListenersHearEachSoundThatStartsWithItsIdAndPlace) {
  EnterFight();
  using Heard = std::vector<std::pair<std::string, eng::Vector3>>;
  Heard heard;
  // Kept in a variable because removing a listener later needs the same one that was added.
  const AudioMgr::PlayedListener listener = [&heard](std::string_view id, const eng::Vector3& pos) {
    heard.emplace_back(id, pos);
  };
  audio.AddPlayedListener(listener);
  {
    eng::LogCapture log;  // the errors of the sounds that cannot play
    audio.PlayAudio("SFX_One_pfb", {1, 2, 3});
    audio.PlayAudio("SFX_One_pfb", {4, 0, 0});  // its only source is busy: dropped
    audio.PlayAudio("SFX_Missing_pfb", {});
    audio.PlayAudio("SFX_Mute_pfb", {});
    audio.PlayAudio("SFX_Nowhere_pfb", {});
    // With the option off the next request is valid but starts nothing, so the listener must not
    // hear it.
    DataCenter::Instance().m_UserArgs.OptionSound = 0;
    audio.PlayAudio("SFX_Two_pfb", {});
    DataCenter::Instance().m_UserArgs.OptionSound = 1;
  }
  engine.RunFrames(12, 0.05f);  // the clip has ended
  // A list with a single id makes the random choice certain. The cap of this sound is 1, so the
  // play has to reuse the source whose clip has just ended.
  audio.PlayAudioByRandom({"SFX_One_pfb"}, {5, 0, 0});
  // Seven requests were made and two started a sound, each heard once with the position passed in
  // the request.
  EXPECT_EQ(heard, (Heard{{"SFX_One_pfb", {1, 2, 3}}, {"SFX_One_pfb", {5, 0, 0}}}));

  // Removed, or its owner destroyed, a listener hears no more; the others do.
  audio.RemovePlayedListener(listener);
  // Removing a listener that is no longer there must change nothing.
  audio.RemovePlayedListener(listener);
  eng::Object& ear = engine.CreateObject("Ear");
  Heard owned;
  // This listener is tied to the object and is never removed by a call; destroying the object and
  // running a frame has to be enough.
  audio.AddPlayedListener(AudioMgr::PlayedListener::Owned(
      ear, [&owned](std::string_view id, const eng::Vector3& pos) { owned.emplace_back(id, pos); }));
  audio.PlayAudio("SFX_Two_pfb", {6, 0, 0});
  engine.Destroy(ear);
  engine.RunFrames(1, 0.01f);
  // The cap of 2 leaves room for another source while the first still plays, so this sound does
  // start and the silence of both listeners means something.
  audio.PlayAudio("SFX_Two_pfb", {7, 0, 0});
  // The count is still the 2 from before the removal, and the owned listener heard the play at x 6
  // but not the one at x 7.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(owned, (Heard{{"SFX_Two_pfb", {6, 0, 0}}}));
}

}  // namespace audiomgrtest
