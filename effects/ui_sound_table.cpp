/*
 * Holds a constant table that ties each sound index to a template and to the sound manager's field
 * for its source. The fields are given as pointers to members, so one loop over the table can
 * serve every source without naming them. Lookups search by halves and therefore depend on the
 * order of the rows.
 */
#include "effects/ui_sound_table.h"

#include <algorithm>
#include <array>

namespace {

// The folder ends in a separator, so a template's name can be appended directly. Each backslash is
// doubled because it is an escape character in C++.
constexpr const char* kUI = "Audio\\UI\\Prefab\\";
constexpr const char* kSFX = "Audio\\SFX\\Prefab\\";

// Sorted by index. 16 and 17 are two sources of one template.
const std::array<UISoundEntry, 44> kTable{{
    {1, &AudioMgr::autoMatInto, kUI, "UI_Machine_Into_pfb", false},
    {2, &AudioMgr::autoMatExit, kUI, "UI_Machine_Exit_pfb", false},
    {3, &AudioMgr::ammoMax, kUI, "UI_Machine_Bullet_pfb", false},
    {4, &AudioMgr::shopBuy, kUI, "UI_Machine_Buy_pfb", false},
    {5, &AudioMgr::pushGameInto, kUI, "UI_Pause_Into_pfb", false},
    {6, &AudioMgr::pushGameExit, kUI, "UI_Pause_Exit_pfb", false},
    {7, &AudioMgr::openBigMap, kUI, "UI_Map_Into_pfb", false},
    {8, &AudioMgr::closeBigMap, kUI, "UI_Map_Exit_pfb", false},
    {9, &AudioMgr::openLevelUp, kUI, "UI_Award_Into_pfb", false},
    {10, &AudioMgr::upGps, kUI, "UI_Award_GPS_pfb", false},
    {11, &AudioMgr::upBattery, kUI, "UI_Award_Battery_pfb", false},
    {12, &AudioMgr::upAutoShop, kUI, "UI_Award_Machine_pfb", false},
    {13, &AudioMgr::upDefBuff, kUI, "UI_Award_Debuff_pfb", false},
    {14, &AudioMgr::upOpenSupplyTime, kUI, "UI_Award_Supply_pfb", false},
    {15, &AudioMgr::upGrenade, kUI, "UI_Award_Grenade_pfb", false},
    {16, &AudioMgr::openDead, kUI, "UI_Death_Into_pfb", false},
    {17, &AudioMgr::onClickVido, kUI, "UI_Death_Into_pfb", false},
    {18, &AudioMgr::taskLast, kUI, "UI_Death_Last_pfb", false},
    {19, &AudioMgr::clearAccounts, kUI, "UI_GameOver_Succeed_pfb", false},
    {20, &AudioMgr::faildAccounts, kUI, "UI_GameOver_Defeated_pfb", false},
    {21, &AudioMgr::socreAni, kUI, "UI_GameOver_Clearing_pfb", false},
    {22, &AudioMgr::timeTaskBegin, kUI, "UI_TimeTask_Begin_pfb", false},
    {23, &AudioMgr::timeTaskClear, kUI, "UI_TimeTask_Succeed_pfb", false},
    {24, &AudioMgr::timeTaskFaild, kUI, "UI_TimeTask_Defeated_pfb", false},
    {25, &AudioMgr::timeTaskTime, kUI, "UI_TimeTask_Last_pfb", false},
    {26, &AudioMgr::newDate, kUI, "UI_GameOver_NewRecord_pfb", false},
    {27, &AudioMgr::supplyBengin, kSFX, "SFX_Battle_Supply_Renewal_pfb", false},
    {28, &AudioMgr::useFood, kSFX, "SFX_Item_FoodUse_pfb", true},
    {29, &AudioMgr::useDrink, kSFX, "SFX_Item_EnergyUse_pfb", true},
    {30, &AudioMgr::usedrug, kSFX, "SFX_Item_CureUse_pfb", true},
    {31, &AudioMgr::openLight, kSFX, "SFX_Item_LightUse_pfb", false},
    {32, &AudioMgr::closeLight, kSFX, "SFX_Item_LightClose_pfb", false},
    {33, &AudioMgr::towerPowerUp, kUI, "tower_Attack_Up_pfb", false},
    {34, &AudioMgr::towerSpeedUp, kUI, "tower_Speed_Up_pfb", false},
    {35, &AudioMgr::towerRpeFinsh, kUI, "rep_Tower_Finsh_pfb", false},
    {36, &AudioMgr::filmKill, kUI, "UI_Story_Kill_pfb", false},
    {37, &AudioMgr::filmbox, kUI, "UI_Story_Box_pfb", false},
    {38, &AudioMgr::filmRun, kUI, "UI_Story_Run_pfb", false},
    {39, &AudioMgr::filmClear, kUI, "UI_Story_Achieve_pfb", false},
    {99, &AudioMgr::faildAll, kUI, "UI_General_Restrict_pfb", false},
    {100, &AudioMgr::onClickAll, kUI, "UI_General_Select_pfb", false},
    {101, &AudioMgr::useGold, kUI, "UI_General_Coin_pfb", false},
    {102, &AudioMgr::useGem, kUI, "UI_General_Gem_pfb", false},
    {103, &AudioMgr::enemyComming, kSFX, "SFX_EnemyComming_01_pfb", false},
}};

}  // namespace

// The span only views the table. The table is static, so the span and pointers to its entries stay
// valid while the program runs.
std::span<const UISoundEntry> UISoundTable() { return kTable; }

// New rows must keep the indices ascending and unique, and the array's size must match their
// number: a size too large would add rows of index 0 at the end and break the order.
const UISoundEntry* FindUISound(int index) {
  const auto it = std::lower_bound(kTable.begin(), kTable.end(), index,
                                   [](const UISoundEntry& e, int i) { return e.index < i; });
  // lower_bound gives the first entry not below the index, which need not be equal. Index 50 stops
  // at entry 99 and gives null; index 200 reaches the end, which is tested before the entry is
  // read.
  return it != kTable.end() && it->index == index ? &*it : nullptr;
}
