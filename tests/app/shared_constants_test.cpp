// The shared constants that other code builds on: resource folders that a
// name is appended to, and numbers that saves, peers and tables hold.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "app/data/consts.h"
#include "app/data/define.h"
#include "app/data/game_enums.h"

namespace {

TEST(SharedConstants, ResourceFoldersEndWithABackslashSoANameIsAppendedDirectly) {
  for (std::string_view folder :
       {Define::P_WeaponPrefab, Define::P_UIPrefab, Define::P_EaxAudio, Define::P_EnemyAudio, Define::P_EnemyPrefab,
        Define::p_EnemyPrefab, Define::P_EaxAudio2, Define::P_PropEffect, Define::p_WeaponEffectPrefab,
        Define::P_MeleeEft, Define::P_UIWeaponImg, Define::P_UI_Prefabs, Define::P_RolePrefab, Define::P_Obstacle,
        Define::P_LevelUiSound, Consts::X_UITextLanguage, Consts::X_Enemy, Consts::U_WeaponUIPath}) {
    EXPECT_TRUE(folder.ends_with('\\')) << folder;
  }
  EXPECT_EQ(std::string(Consts::P_EaxAudio) + "SFX_Battle_Revive_pfb", "Audio\\SFX\\Prefab\\SFX_Battle_Revive_pfb");
}

// A fight is stage 666: build indices 4 and up are the fight levels themselves.
// Buffs and health-bar kinds count from 1 and drop kinds from -1.
TEST(SharedConstants, NumbersThatSavesPeersAndTablesHoldKeepTheirValues) {
  struct Case {
    const char* name;
    int value;
    int expected;
  };
  const Case cases[] = {
      {"SceneId_Fighting", Define::SceneId_Fighting, 666},
      {"SceneId_MainCity", Define::SceneId_MainCity, 3},
      {"BuffType::Revive", static_cast<int>(BuffType::Revive), 1},
      {"BuffType::BrokenTendon", static_cast<int>(BuffType::BrokenTendon), 8},
      {"HpBarType::Enemy", static_cast<int>(HpBarType::Enemy), 1},
      {"PropType::None", static_cast<int>(PropType::None), -1},
      {"RolePropType::NoSubSpeed", static_cast<int>(RolePropType::NoSubSpeed), 666},
      {"GameMode::BossChallenge", static_cast<int>(GameMode::BossChallenge), 6},
      {"PlatformType::WDJ", static_cast<int>(PlatformType::WDJ), 4},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

}  // namespace
