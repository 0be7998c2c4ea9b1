// The sound manager's start-up part: the rows it reads from the data centre
// and the report of an id that is not configured.
#include "effects/audio_mgr.h"

#include <gtest/gtest.h>

#include "app/data/data_center.h"
#include "engine/base/log.h"

namespace {

TEST(AudioMgr, AnIdThatIsNotConfiguredIsReportedOnlyWhileSoundIsOn) {
  AudioMgr& audio = AudioMgr::Instance();
  audio.Init();
  audio.audioCfgDic = {{"SFX_Battle_Revive_pfb", AudioCfg{"SFX_Battle_Revive_pfb", "Audio\\SFX\\Prefab\\", 2}}};
  UserArgs& args = DataCenter::Instance().m_UserArgs;
  const int before = args.OptionSound;
  eng::LogCapture log;

  args.OptionSound = 1;
  audio.PlayAudio("SFX_Battle_Revive_pfb", {});
  audio.PlayAudio("SFX_Nothing_pfb", {});
  audio.PlayFightSound(FightSound::Revive, {});
  audio.PlayAudioByRandom({}, {});
  args.OptionSound = 0;
  audio.PlayAudio("SFX_Silent_pfb", {});
  args.OptionSound = before;

  EXPECT_EQ(log.Count("Audio not config "), 1u);
  EXPECT_TRUE(log.Contains("Audio not config SFX_Nothing_pfb", eng::LogLevel::Error));
}

}  // namespace
