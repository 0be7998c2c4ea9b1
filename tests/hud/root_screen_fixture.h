// The whole level root template, built at one of the screens the game is
// played on: the reference 1334 x 750, 4:3 (the canvas matches width) and
// 19.5:9 (it matches height). The root is set up for a level that fits the
// canvas to the screen and builds no world, or as network play shows it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/data/consts.h"
#include "app/data/data_center.h"
#include "app/data/recorder_center.h"
#include "app/shell/all_components.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_system.h"
#include "hud/ui_level.h"
#include "net/lobby_manager.h"
#include "net/net_figthting_big_ui.h"
#include "net/net_game_player.h"
#include "tests/support/fresh_singletons.h"

namespace roottest {

struct Screen {
  int width, height;
  std::string Name() const { return std::to_string(width) + " x " + std::to_string(height); }
};
inline constexpr Screen kScreens[] = {{1334, 750}, {1024, 768}, {2436, 1125}};

class RootOnScreen : public testsupport::FreshSingletons, public ::testing::Test {
 protected:
  RootOnScreen() {
    RegisterAllComponents(engine.Module<eng::ComponentRegistry>());
    RecorderCenter::Instance().SetInt(Consts::S_IsFristGame, 1);
  }

  UILevel* Make(int width, int height) {
    engine.device().SetScreenSize(width, height);
    eng::LogCapture quiet;  // the panels' blocks are not all built yet
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
    if (!tmpl) return nullptr;
    UILevel* root = eng::Instantiate(*tmpl).GetComponent<UILevel>();
    DataCenter::Instance().m_GameArgs.Mode = GameMode::Wifi;
    root->InitLevel("RoleYard");  // fits the canvas to the screen
    engine.Module<eng::UiSystem>().Layout();
    return root;
  }
  UILevel* Make(const Screen& s) { return Make(s.width, s.height); }

  // A status card where a player object puts it: the local player's card at
  // place 1, another player's at 2 to 4. Null without the place.
  static eng::Object* PutCard(UILevel& root, int place) {
    eng::Transform* at = root.netInfo ? root.netInfo->Find(NetFigthtingBigUI::CardPlace(place)) : nullptr;
    const auto card = eng::LoadTemplate(place == 1 ? "_PreNet/NetFightMainRoleUI" : "_PreNet/NetFightOtherRoleUI");
    return at && card ? &eng::Instantiate(*card, at) : nullptr;
  }

  // The root as the second half of a network set-up leaves it: the host of
  // a match of four in `mode` on `level`, every player ready, the intro over
  // and the HUD in. Survival skips its intro in a test; defence plays its
  // seven-second intro, during which the HUD's groups stand shrunk to nothing.
  UILevel* MakeInNetworkPlay(const Screen& s, GameMode mode, const std::string& level) {
    engine.device().SetScreenSize(s.width, s.height);
    DataCenter& data = DataCenter::Instance();
    data.m_UserArgs.levelXmlName = level;
    data.m_GameArgs.Mode = mode;
    LobbyManager& lobby = LobbyManager::Instance();
    lobby.MakeOfflineMatch(&engine.CreateObject("LocalRole"), 3, true);
    eng::LogCapture quiet;  // the test scene has no map, spawners or birth point
    auto tmpl = eng::LoadTemplate("Textures/UI/Prefabs/UILevel_IphoneX");
    if (!tmpl) return nullptr;
    UILevel* root = eng::Instantiate(*tmpl).GetComponent<UILevel>();
    root->isTest = true;  // survival's HUD comes in at once
    root->InitLevel(level);
    engine.RunFrames(3, 0.02f);  // the first half marks the local player ready
    for (auto& [id, player] : lobby.netGamePlayerDic) {
      if (!player || player.get() == lobby.mainGamePlayer.get()) continue;
      player->go = &engine.CreateObject("PeerRole");
      player->okInitSurModel02 = player->okInitDefModel02 = true;
    }
    engine.RunFrames(30, 0.02f);  // the second half, then the HUD's slide in
    if (quiet.Count("第二段线程开启") != 1) return nullptr;
    if (root->menus().IsOpen(MenuScreen::Intro)) {
      for (int frame = 0; frame < 500 && root->menus().IsOpen(MenuScreen::Intro); ++frame) engine.RunFrames(1, 0.02f);
      if (root->menus().IsOpen(MenuScreen::Intro)) return nullptr;
      engine.RunFrames(20, 0.02f);  // the slide in
    }
    return root;
  }

  eng::Engine engine{eng::EngineConfig{DUSKFRONT_TEST_ASSETS, 0.02f}};
};

}  // namespace roottest
