// Every text id of network play's windows, cards and messages reads as a
// text of its own in each of the five languages, never as "Undefined text".
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/data/config_table.h"
#include "app/data/language.h"
#include "engine/platform/system_language.h"
#include "tests/app/config_assets.h"

namespace {

const char* const kNetTexts[] = {
    // The lobby window and the room list.
    "NetUI_OnlineLobby", "NetUI_TxCreatRoom1", "NetUI_CreateRoom", "NetUI_TxRoomList", "NetUI_TxApi1", "NetUI_TxApi2",
    "NetUI_TxPs", "NetUI_START", "NetUI_SurMode", "NetUI_DefMode", "NetUI_TxJoinRoom",
    // The info box's messages.
    "NetUI_RecRoom", "NetUI_Connection", "NetUI_ConnectionTimedOut", "NetUI_CreateFail", "NetUI_ServerLeave",
    "NetUI_ServerLeaveToStartGame", "NetUI_NoToReadly",
    // The room card.
    "NetUI_TxHP", "NetUI_TxSDP", "NetUI_TxVIT", "NetUI_TxLUK", "NetUI_ReadyText", "NetUI_NotReadyText",
    "NetUI_ReadyBtnReady", "NetUI_ReadyBtnCancel",
    // The revive ring.
    "NetUI_Treatment"};

TEST(NetTexts, EveryIdHasATextInEachLanguage) {
  std::vector<LanguageCfg> rows;
  std::string error;
  ASSERT_TRUE(table::ParseTable(apptest::ReadContentTable("Language"), "Configs/Language", rows, error)) << error;
  for (eng::SystemLanguage device : {eng::SystemLanguage::Chinese, eng::SystemLanguage::ChineseTraditional,
                                     eng::SystemLanguage::English, eng::SystemLanguage::Korean,
                                     eng::SystemLanguage::Japanese}) {
    Language language;
    language.Init(rows, device);
    for (const char* id : kNetTexts) {
      const std::string text = language.GetText(id);
      EXPECT_NE(text, "Undefined text") << id << " in " << eng::SystemLanguageName(device);
      EXPECT_FALSE(text.empty()) << id << " in " << eng::SystemLanguageName(device);
    }
  }
}

// A text that holds the table's separator would split its row.
TEST(NetTexts, EachIdHasOneRow) {
  std::vector<LanguageCfg> rows;
  std::string error;
  ASSERT_TRUE(table::ParseTable(apptest::ReadContentTable("Language"), "Configs/Language", rows, error)) << error;
  for (const char* id : kNetTexts) {
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [id](const LanguageCfg& row) { return row.Id == id; }), 1) << id;
  }
}

}  // namespace
